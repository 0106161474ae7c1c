/*
 * Checks the Animation component, which plays clips by name without a controller. The fixture
 * builds an HP bar under a background object, with a short damage clip that ends in an event and a
 * looping pinch clip. Tests start a clip with Play, run frames and read the bar's scale, the
 * playing state and the listener's counters. The listener can start the second clip from the first
 * one's end event.
 */
#include "AnimTestKit.h"
#include "engine/anim/Animation.h"

using namespace engine;
using animtest::AnimFixture;

namespace {

// Stands in for the HP bar's listener: the damage clip's end event switches to the pinch clip.
class HpBarListener : public Behaviour {
public:
    INKDUEL_COMPONENT(HpBarListener)
    HpBarListener() {
        BindMethod("DamageAniEnd", &HpBarListener::DamageAniEnd);
        BindMethod("PinchPulse", &HpBarListener::PinchPulse);
    }
    void DamageAniEnd() {
        ++damageEnds;
        // This Play happens while the damage clip is ending, so the player must not then stop the
        // clip that was just started.
        if (isPinch) gameObject().GetComponent<Animation>()->Play("HpPinchPlayer");
    }
    void PinchPulse() { ++pulses; }
    bool isPinch = false;
    int damageEnds = 0;
    int pulses = 0;
};

class NamedClipTest : public AnimFixture {
protected:
    NamedClipTest() {
        bg_ = GameObject::Create("HpBarBG");
        bar_ = GameObject::Create("HpBar", bg_);
        listener_ = bar_->AddComponent<HpBarListener>();
        player_ = bar_->AddComponent<Animation>();
        auto damage = std::make_shared<AnimationClip>("HpDamagePlayer", 0.5f, false);
        // The empty path is the object that holds the player. The bar starts half as tall again
        // and settles to its normal height over the clip.
        damage->AddScaleKey("", 0.f, {1, 1.5f, 1}).AddScaleKey("", 0.5f, {1, 1, 1});
        damage->AddEvent(0.5f, "DamageAniEnd");
        auto pinch = std::make_shared<AnimationClip>("HpPinchPlayer", 0.25f, true);
        pinch->AddEvent(0.f, "PinchPulse");
        player_->AddClip(damage);
        player_->AddClip(pinch);
    }
    GameObject* bg_ = nullptr;
    GameObject* bar_ = nullptr;
    HpBarListener* listener_ = nullptr;
    Animation* player_ = nullptr;
};

TEST_F(NamedClipTest, ADamageClipPlaysToItsEndEventOnceAndStops) {
    EXPECT_FALSE(player_->IsPlaying());
    ASSERT_TRUE(player_->Play("HpDamagePlayer"));
    EXPECT_TRUE(player_->IsPlaying("HpDamagePlayer"));
    Frames(1, 0.25f);
    // Halfway between 1.5 and 1 in height.
    EXPECT_FLOAT_EQ(bar_->transform().localScale().y, 1.25f);
    EXPECT_EQ(listener_->damageEnds, 0);
    Frames(1, 0.25f);  // reaches the end exactly
    EXPECT_EQ(listener_->damageEnds, 1);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(player_->playingName(), "");
    EXPECT_FLOAT_EQ(bar_->transform().localScale().y, 1.f);
    // The finished clip must not fire its end event again in later frames.
    Frames(30);
    EXPECT_EQ(listener_->damageEnds, 1);
}

TEST_F(NamedClipTest, PlayingAgainRestartsFromTheBeginning) {
    player_->Play("HpDamagePlayer");
    Frames(1, 0.25f);
    player_->Play("HpDamagePlayer");  // a second hit before the first clip ended
    // Without the restart this frame would reach 0.5 and fire the end event; with it the clip
    // stands at 0.25 and needs one more frame.
    Frames(1, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 0);
    EXPECT_FLOAT_EQ(player_->time(), 0.25f);
    Frames(1, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 1);
}

TEST_F(NamedClipTest, TheEndEventMayStartTheNextClip) {
    listener_->isPinch = true;
    player_->Play("HpDamagePlayer");
    // The second frame reaches 0.5 and its event switches clips, with the pinch clip left at its
    // start.
    Frames(2, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 1);
    EXPECT_TRUE(player_->IsPlaying("HpPinchPlayer"));
    EXPECT_EQ(listener_->pulses, 0);  // its time 0 is taken once time passes
    Frames(4, 0.25f);                 // a looping quarter-second clip: positions 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(listener_->pulses, 5);
    EXPECT_TRUE(player_->IsPlaying("HpPinchPlayer"));
    player_->Stop();
    Frames(4, 0.25f);
    EXPECT_EQ(listener_->pulses, 5);
    EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(NamedClipTest, AnUnknownClipIsRefusedAndLoggedOnce) {
    player_->Play("HpDamagePlayer");
    EXPECT_FALSE(player_->Play("HpDamageBoss"));
    EXPECT_FALSE(player_->Play("HpDamageBoss"));
    // A refused name does not disturb the clip that is already playing.
    EXPECT_TRUE(player_->IsPlaying("HpDamagePlayer"));
    EXPECT_EQ(LogCount("ANIM: 'HpBar' has no clip 'HpDamageBoss'"), 1);
    EXPECT_EQ(player_->GetClipCount(), 2);
    EXPECT_NE(player_->GetClip("HpPinchPlayer"), nullptr);
}

TEST_F(NamedClipTest, AHiddenBarDoesNotPlayUntilShownAgain) {
    player_->Play("HpDamagePlayer");
    bg_->SetActive(false);  // the bar is hidden as a whole
    // Ten frames are 2.5 s, five times the clip's length, yet hiding the parent holds the clip
    // where it was without ending it.
    Frames(10, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 0);
    EXPECT_TRUE(player_->IsPlaying("HpDamagePlayer"));
    bg_->SetActive(true);
    Frames(2, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 1);
}

TEST_F(NamedClipTest, TheDamageClipPlaysInScaledTime) {
    Time::SetTimeScale(0.1f);
    player_->Play("HpDamagePlayer");
    // The end lies at 0.5 s. Checking at 0.475 and then at 0.525 keeps clear of it on both sides,
    // so float rounding cannot decide the result.
    Frames(19, 0.25f);  // 0.475 s of scaled time
    EXPECT_EQ(listener_->damageEnds, 0);
    Frames(2, 0.25f);
    EXPECT_EQ(listener_->damageEnds, 1);
}

}  // namespace
