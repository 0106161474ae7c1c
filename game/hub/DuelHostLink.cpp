/*
 * Lets the fighters and the drawing reach the game manager through one stateless adapter. Install
 * stores a finder for each interface; a caller gets the adapter or null from it and calls through
 * the adapter. Each call then fetches the manager again, so the adapter follows whichever manager
 * is alive after a scene reload.
 */
#include "game/hub/DuelHostLink.h"

#include "game/drawing/DrawHost.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"

namespace {

// Holds nothing: each call forwards to the manager that Find has just seen exist.
class GameManagerHost final : public IDrawHost {
public:
    // One static object serves all callers, so its address stays valid between scenes; null means
    // that no manager exists right now.
    static GameManagerHost* Find() {
        static GameManagerHost host;
        return GameManager::Existing() ? &host : nullptr;
    }

    E_GAME_STATE GetGameState() const override { return Hub().GetGameState(); }
    void SetGameState(E_GAME_STATE state) override { Hub().SetGameState(state); }
    const StageData* stageData() const override { return Hub().stageData(); }
    bool IsPerfect() override { return Hub().IsPerfect(); }
    bool IsWeaponSummon() const override { return Hub().IsWeaponSummon(); }
    void SetVibrate() override { Hub().SetVibrate(); }

    Player* GetPlayer() override { return Hub().GetPlayer(); }
    Enemy* GetEnemy() override { return Hub().GetEnemy(); }
    engine::GameObject* GetPlayerObject() const override { return Hub().GetPlayerObject(); }
    engine::Vec3 GetPlayerPos() const override { return Hub().GetPlayerPos(); }
    engine::Vec3 GetEnemyPos() const override { return Hub().GetEnemyPos(); }
    UserInfo& UserData() override { return Hub().UserData(); }
    bool IsWeaponBaseLink() const override {
        // Without a drawing area nothing can be linked, so the answer is false.
        const engine::Ref<DrawLine>& line = Hub().drawLine();
        return line && line->IsWeaponBaseLink();
    }

    engine::Camera* GameCamera() const override { return Hub().GetCamera(E_CAMERA_TYPE::GAME); }
    engine::Camera* DrawCamera() const override { return Hub().GetCamera(E_CAMERA_TYPE::DRAW); }
    DrawLine* drawLine() const override { return Hub().drawLine().Get(); }

    bool IsSketch() const override { return Hub().IsSketch(); }
    void CreateSketch(E_WEAPON_BASE_TYPE weaponType) override { Hub().CreateSketch(weaponType); }
    void DrawStart() override { Hub().DrawStart(); }
    void DrawScreenShot() override { Hub().DrawScreenShot(); }
    void CompareSketchTex(const engine::Texture* drawTex) override { Hub().CompareSketchTex(drawTex); }

    void SetPlayer(int linkCount) override { Hub().SetPlayer(linkCount); }
    void ObjectDestroy(engine::GameObject* destroyObject) override { Hub().ObjectDestroy(destroyObject); }
    void OutlineSetting(engine::GameObject* target, float width) override {
        Hub().OutlineSetting(target, width);
    }
    void SetWeaponBaseLink(engine::GameObject* target) override { Hub().SetWeaponBaseLink(target); }
    void SetPropLink(engine::GameObject* target, bool on) override { Hub().SetPropLink(target, on); }

private:
    // Dereferences without a check, so a call is valid only while a manager exists. Callers ask
    // for the host at each use, as TouchPad does, instead of keeping the pointer across a scene
    // reload.
    static GameManager& Hub() { return *GameManager::Existing(); }
};

}  // namespace

namespace duel_host_link {

void Install() {
    // Both finders return the same adapter, which also serves as an IDuelHost because IDrawHost
    // extends it.
    IDuelHost::find = []() -> IDuelHost* { return GameManagerHost::Find(); };
    IDrawHost::find = []() -> IDrawHost* { return GameManagerHost::Find(); };
}

}  // namespace duel_host_link
