// The game's own calls reach the speakers: the battle start plays its intro on an effect channel of
// the game scene's sound manager, and the mixer hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/objects/SoundManager.h"
#include "game/services/EventManager.h"
#include "tests/support/FreshLaunch.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class GameSoundTest : public ::testing::Test {
protected:
    Engine engine;
    AudioMixer* mixer = nullptr;

    GameSoundTest() {
        inkduel_test::LaunchGame(engine);  // installs the game's modules, the mixer among them
        mixer = dynamic_cast<AudioMixer*>(engine.audioModule());
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    }
    bool RunUntilGameScene() {
        for (int i = 0; i < 30; ++i) {
            engine.Frame(kFrame);
            if (SceneManager::GetActiveSceneIndex() == 1) return true;
        }
        return false;
    }
    float LoudestHeard() {
        std::vector<float> out(2 * mixer->ring().bufferedFrames());
        mixer->ring().Read(out.data(), out.size() / 2);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    }
};

TEST_F(GameSoundTest, BattleStartPlaysTheIntro) {
    ASSERT_TRUE(RunUntilGameScene());
    content::SoundLibrary library = content::BuildSounds();
    SoundManager& sound = *SoundManager::Instance();
    content::AssignSounds(library, sound);
    GameManager& gm = *GameManager::Instance();
    gm.DrawStart();
    engine.Frame(kFrame);
    LoudestHeard();  // drop what came before the battle
    gm.GameStart();
    AudioSource* channel = sound.sfxSource[0].Get();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->clip, library.sfxs[static_cast<int>(E_SFX::BATTLE_INTRO)]);
    for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
    EXPECT_GT(LoudestHeard(), 0.1f);
}

}  // namespace
