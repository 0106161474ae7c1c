#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/PopupManager.h"

namespace {

using namespace engine;

class CountingPopup : public PopupBase {
public:
    INKDUEL_COMPONENT(CountingPopup)
    void InitUI() override { ++initCount; }
    // Does not call the base reaction, so a back key only raises the count here and leaves the
    // popup as it was.
    void OnTouchBackButton() override { ++backCount; }
    int initCount = 0;
    int backCount = 0;
};

// Keeps the base reaction to the back key.
class PlainPopup : public PopupBase {
public:
    INKDUEL_COMPONENT(PlainPopup)
    void InitUI() override { ++initCount; }
    int initCount = 0;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(); }
    void TearDown() override { engine_.reset(); }

    // A popup laid out hidden, as the scene has it until the game opens it.
    template <class T>
    T* MakeHidden(const char* name) {
        // The object is switched off before the component is added. On an active object InitUI
        // would run right inside AddComponent, and the tests of the first Open would start from a
        // count of 1.
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    void Frame() { engine_->Frame(1 / 60.f); }
    void Key(InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        e.key = engine::Key::Escape;
        // The event only waits in the queue here; the frame that follows delivers it, so callers
        // can check the result as soon as Key returns.
        engine_->input().Queue(e);
        Frame();
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(PopupTest, InitUiRunsOnceAtTheFirstOpen) {
    CountingPopup* p = MakeHidden<CountingPopup>("INGAME");
    Frame();
    EXPECT_EQ(p->initCount, 0);
    p->Open();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->initCount, 1);
    // Opening an already open popup, and opening it again after Hide, must both leave the count at
    // 1.
    p->Open();
    p->Hide();
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    Frame();
    p->Open();
    Frame();
    EXPECT_EQ(p->initCount, 1);
}

TEST_F(PopupTest, AnActivePopupIsSetUpAtCreation) {
    GameObject* o = GameObject::Create("MAIN");
    CountingPopup* p = o->AddComponent<CountingPopup>();
    EXPECT_EQ(p->initCount, 1);
}

TEST_F(PopupTest, BackKeyActsOnReleaseWhileThePopupIsOpen) {
    CountingPopup* open = MakeHidden<CountingPopup>("MAIN");
    CountingPopup* hidden = MakeHidden<CountingPopup>("SKIN_SHOP");
    open->Open();
    Frame();
    Key(InputEvent::Type::KeyDown);
    EXPECT_EQ(open->backCount, 0);
    Key(InputEvent::Type::KeyUp);
    EXPECT_EQ(open->backCount, 1);
    EXPECT_EQ(hidden->backCount, 0);
    Frame();
    EXPECT_EQ(open->backCount, 1);  // one release, one reaction
}

TEST_F(PopupTest, BackKeyOnThePlainReactionChangesNothing) {
    PlainPopup* p = MakeHidden<PlainPopup>("MAIN");
    p->Open();
    Frame();
    Key(InputEvent::Type::KeyDown);
    Key(InputEvent::Type::KeyUp);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(p->initCount, 1);
}

class PopupManagerTest : public PopupTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because MakeHidden creates objects in the engine it
        // builds.
        PopupTest::SetUp();
        main = MakeHidden<CountingPopup>("MAIN");
        manager = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        manager->popups = {main, nullptr};  // INGAME left empty, SKIN_SHOP past the end
    }
    CountingPopup* main = nullptr;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, GetPopupAnswersNoneOutsideTheFilledSlots) {
    EXPECT_EQ(PopupManager::Instance(), manager);
    EXPECT_EQ(manager->GetPopup<CountingPopup>(E_POPUP_TYPE::MAIN), main);  // hidden popups are found too
    EXPECT_EQ(manager->GetPopup(E_POPUP_TYPE::MAIN), main);
    // The slot holds a CountingPopup, so asking for another popup type must give null and not a
    // wrongly cast pointer.
    EXPECT_EQ(manager->GetPopup<PlainPopup>(E_POPUP_TYPE::MAIN), nullptr);
    EXPECT_EQ(manager->GetPopup(E_POPUP_TYPE::INGAME), nullptr);
    EXPECT_EQ(manager->GetPopup(E_POPUP_TYPE::SKIN_SHOP), nullptr);
    EXPECT_EQ(manager->GetPopup(static_cast<E_POPUP_TYPE>(-1)), nullptr);
}

TEST_F(PopupManagerTest, DestroyedPopupIsNone) {
    // The manager's list is not touched here: its first slot still refers to the popup, and the
    // lookup itself must notice that the object is gone after the frame.
    Destroy(&main->gameObject());
    Frame();
    EXPECT_EQ(manager->GetPopup(E_POPUP_TYPE::MAIN), nullptr);
}

}  // namespace
