/*
 * Gives testers buttons that rewrite the saved profile or the stage-table choice and then load the
 * main scene again, so that it is set up from the new values. The constructor binds each button's
 * method under a name. Only the toggle of the panel body changes nothing outside the panel and
 * needs no reload, while Update refreshes the play time every frame.
 */
#include "game/ui/PopupDebug.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/data/CSVReader.h"
#include "game/data/Timer.h"
#include "game/hub/GameManager.h"
#include "game/services/RemoteConfigData.h"

namespace {

using ui::Profile;

}  // namespace

PopupDebug::PopupDebug() {
    BindMethod("OnTouchDebug", &PopupDebug::OnTouchDebug);
    BindMethod("OnTouchFever", &PopupDebug::OnTouchFever);
    BindMethod("OnTouchUpgradeInit", &PopupDebug::OnTouchUpgradeInit);
    BindMethod("OnTouchCoin", &PopupDebug::OnTouchCoin);
    BindMethod("OnTouchSketch", &PopupDebug::OnTouchSketch);
    BindMethod("OnTouchSaveDelete", &PopupDebug::OnTouchSaveDelete);
    BindMethod("TextFieldStage", &PopupDebug::TextFieldStage);
    BindMethod("OnTouchABTestA", &PopupDebug::OnTouchABTestA);
    BindMethod("OnTouchABTestB", &PopupDebug::OnTouchABTestB);
}

// The static switch is tested first, so it counts even with no engine running. The configuration
// can be asked only through a current engine, and reads as off when the key isn't set.
bool PopupDebug::IsEnabled() {
    if (enabled) return true;
    if (!engine::Engine::HasCurrent()) return false;
    return engine::Engine::Current().platform().ConfigBool("debug_panel", "INKDUEL_DEBUG_PANEL", false);
}

void PopupDebug::Reload() {
    engine::SceneManager::LoadScene(static_cast<int>(E_SCENE_TYPE::MAIN));
}

void PopupDebug::Update() {
    SetPlayTime();
}

void PopupDebug::SetPlayTime() {
    if (playTime) playTime->SetText(engine::Format("{0}", Timer::Instance()->GetPlayerTime()));
}

void PopupDebug::OnTouchDebug() {
    if (debugPopup) debugPopup->SetActive(!debugPopup->activeInHierarchy());
}

void PopupDebug::OnTouchFever() {
    Profile().SetFever(Const::MAX_FEVER);
    Reload();
}

void PopupDebug::OnTouchUpgradeInit() {
    // Relies on the upgrade kinds being numbered from 0 without gaps up to MAX.
    for (int kind = 0; kind < static_cast<int>(E_UPGRADE_TYPE::MAX); ++kind)
        Profile().SetUpgradeLevel(static_cast<E_UPGRADE_TYPE>(kind), 0);
    Reload();
}

void PopupDebug::OnTouchCoin() {
    GameManager::Instance()->AddCoin(10000);
    Reload();
}

void PopupDebug::OnTouchSketch() {
    for (int sketch = 0; sketch < static_cast<int>(E_SKETCH_TYPE::MAX); ++sketch) Profile().AddSketch(sketch);
    Reload();
}

void PopupDebug::OnTouchSaveDelete() {
    Profile().SaveDelete();
    // The engine's settings are cleared along with the profile, both before the reload, so the new
    // scene starts without either.
    engine::Settings().DeleteAll();
    Reload();
}

void PopupDebug::TextFieldStage() {
    if (stageInput) {
        // The tables' integer rule: optional sign and surrounding white space, 32-bit range; "", "abc" and
        // "2.5" leave the stage as it was.
        if (std::optional<int32_t> stage = CSVReader::ParseInt(stageInput->text))
            Profile().SetCurrentStage(*stage);
    }
    Reload();
}

void PopupDebug::OnTouchABTestA() {
    // The choice is a static, so it outlives the scene load that follows.
    RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
    Reload();
}

void PopupDebug::OnTouchABTestB() {
    RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::B;
    Reload();
}
