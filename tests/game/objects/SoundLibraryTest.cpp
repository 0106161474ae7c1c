// The game's synthesized sounds: every slot the game indexes is filled, effects and feedback are
// short, audible, unclipped and centred, tunes loop without a jump, building is repeatable, and music
// made a bar at a time is the music made whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/sounds/Sounds.h"
#include "game/objects/FeedbackSound.h"
#include "game/objects/SoundEnums.h"
#include "tests/support/TestPaths.h"

namespace {

// The library is built on first use and then shared by the tests. A clip whose samples one test
// has made stays made for the next, so a test that needs unmade clips has to build its own
// library.
const content::SoundLibrary& Library() {
    static const content::SoundLibrary library = content::BuildSounds();
    return library;
}

// Takes the largest magnitude, so a deep negative swing counts as much as a positive one: samples
// 0.3 and -0.4 give 0.4.
float Peak(const engine::AudioClip& c) {
    float p = 0;
    for (float v : c.data()) p = std::max(p, std::abs(v));
    return p;
}

// The squares are summed in double so that small ones are not lost in a long clip. Samples 0.3 and
// -0.4 give sqrt(0.25 / 2), about 0.35, and a clip without samples gives 0 because the divisor is
// at least 1.
float Rms(const engine::AudioClip& c) {
    double sum = 0;
    for (float v : c.data()) sum += double(v) * v;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, c.data().size())));
}

// The soundId column of the shipped sketch table.
std::set<int> SketchSoundIds() {
    std::ifstream in(inkduel_test::SourceDir() / "content/tables/table_sketchData.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::stringstream hs(line);
    for (std::string cell; std::getline(hs, cell, ',');) header.push_back(cell);
    // The column is looked up by its title, so the table's columns may be reordered without
    // touching this test.
    size_t column = std::find(header.begin(), header.end(), "soundId") - header.begin();
    std::set<int> ids;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream ls(line);
        std::string cell;
        // The loop body is empty on purpose: each read overwrites cell, so the last one read is
        // the wanted one. With column 2, the line "7,a,4,x" leaves "4". Cells are split at every
        // comma, so none up to this column may contain one.
        for (size_t i = 0; i <= column && std::getline(ls, cell, ','); ++i) {
        }
        // The set merges repeated ids, and std::stoi throws if the cell does not begin with a
        // number.
        ids.insert(std::stoi(cell));
    }
    return ids;
}

// Sizes are asserted before a slot is read, because indexing past the end of a vector is undefined
// and would end the run instead of reporting a failure.
TEST(SoundLibraryTest, EverySlotTheGameUsesHasAClip) {
    const auto& lib = Library();
    for (E_SFX type : {E_SFX::BATTLE_INTRO, E_SFX::GAME_CLEAR}) {
        size_t i = static_cast<size_t>(type);
        ASSERT_LT(i, lib.sfxs.size());
        EXPECT_TRUE(lib.sfxs[i]) << i;
    }
    ASSERT_GT(lib.bgms.size(), static_cast<size_t>(E_BGM::BGM_ONE));
    EXPECT_TRUE(lib.bgms[static_cast<size_t>(E_BGM::BGM_ONE)]);
    EXPECT_GE(lib.summonWeaponSfxs.size(), size_t{17});
    std::set<int> ids = SketchSoundIds();
    // With no ids the loop below would pass without having checked a single slot.
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        ASSERT_LT(id, static_cast<int>(lib.summonWeaponSfxs.size()));
        EXPECT_TRUE(lib.summonWeaponSfxs[id]) << id;
    }
}

// Sounds are timed by the length a clip says before it is made (nobody hears a simulated player, so
// its clips are never made): every clip's name, rate and length are those it is then made with.
TEST(SoundLibraryTest, EveryClipIsMadeWithTheShapeItSaidBefore) {
    // The shared library will not do here, since other tests may already have made its clips and
    // ready() would then be true.
    const content::SoundLibrary fresh = content::BuildSounds();
    for (const content::ClipList* list :
         {&fresh.bgms, &fresh.sfxs, &fresh.summonWeaponSfxs, &fresh.feedbackSfxs})
        for (const auto& clip : *list) {
            if (!clip) continue;
            const std::string name = clip->name();
            // These values are copied out before Prepare so that they can be compared with what
            // the finished clip reports.
            const int channels = clip->channels(), frequency = clip->frequency(), frames = clip->samples();
            EXPECT_FALSE(clip->ready()) << name << " was made to be timed";
            clip->Prepare();
            EXPECT_EQ(clip->name(), name);
            EXPECT_EQ(clip->channels(), channels) << name;
            EXPECT_EQ(clip->frequency(), frequency) << name;
            EXPECT_EQ(clip->samples(), frames) << name;
            // One frame holds a sample for each channel, so 100 stereo frames need 200 samples.
            EXPECT_EQ(clip->data().size(), static_cast<size_t>(frames) * channels) << name;
            EXPECT_GT(frames, 0) << name;
        }
}

// The peak has both a ceiling and a floor: a clip that is too loud fails the first, a nearly
// silent one the second. The last sample must be exactly zero, as stopping on any other value is
// heard as a click.
TEST(SoundLibraryTest, EffectsAreShortAudibleUnclippedAndEndInSilence) {
    const auto& lib = Library();
    // Copying the vector copies shared pointers, not samples, so the clips examined are the
    // library's own.
    std::vector<std::shared_ptr<engine::AudioClip>> effects = lib.sfxs;
    effects.insert(effects.end(), lib.summonWeaponSfxs.begin(), lib.summonWeaponSfxs.end());
    for (const auto& clip : effects) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.2f);
        EXPECT_LT(clip->length(), 1.5f);
        EXPECT_LE(Peak(*clip), 0.9f + 1e-4f);
        EXPECT_GT(Peak(*clip), 0.15f);
        EXPECT_GT(Rms(*clip), 0.02f);
        EXPECT_EQ(clip->data().back(), 0.f);
    }
}

TEST(SoundLibraryTest, AllSoundsAreDistinct) {
    const auto& lib = Library();
    std::vector<std::shared_ptr<engine::AudioClip>> all = lib.sfxs;
    all.insert(all.end(), lib.bgms.begin(), lib.bgms.end());
    all.insert(all.end(), lib.summonWeaponSfxs.begin(), lib.summonWeaponSfxs.end());
    std::set<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(names.insert(all[i]->name()).second) << all[i]->name();
        // Starting at i + 1 compares each pair once and never a clip with itself; four clips make
        // six comparisons.
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i]->data(), all[j]->data()) << all[i]->name() << " / " << all[j]->name();
    }
}

TEST(SoundLibraryTest, TunesLoopWithoutAJump) {
    for (const auto& clip : Library().bgms) {
        SCOPED_TRACE(clip->name());
        const auto& d = clip->data();
        EXPECT_GT(clip->length(), 4.f);
        EXPECT_LE(Peak(*clip), 0.9f + 1e-4f);
        EXPECT_GT(Rms(*clip), 0.03f);
        // The step from the last sample back to the first is no bigger than steps inside the tune.
        float largestStep = 0;
        // In a loop the first sample follows the last, so that seam is measured like any other
        // step. The fixed limit of 0.1 below still holds when the tune itself contains a larger
        // step.
        for (size_t i = 1; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - 1]));
        EXPECT_LE(std::abs(d.front() - d.back()), largestStep);
        EXPECT_LT(std::abs(d.front() - d.back()), 0.1f);
    }
}

// Samples are compared for exact equality, so synthesis that drew on the clock or on an unseeded
// random source would fail here. The weapon sounds are compared in full, the music and the effects
// by one clip each.
TEST(SoundLibraryTest, BuildingIsRepeatable) {
    content::SoundLibrary again = content::BuildSounds();
    const auto& lib = Library();
    ASSERT_EQ(again.summonWeaponSfxs.size(), lib.summonWeaponSfxs.size());
    for (size_t i = 0; i < lib.summonWeaponSfxs.size(); ++i)
        EXPECT_EQ(again.summonWeaponSfxs[i]->data(), lib.summonWeaponSfxs[i]->data()) << i;
    EXPECT_EQ(again.bgms[0]->data(), lib.bgms[0]->data());
    EXPECT_EQ(again.sfxs[1]->data(), lib.sfxs[1]->data());
}

TEST(SoundLibraryTest, FeedbackSoundsAreShortAudibleCentredAndQuieterThanTheEffects) {
    const auto& lib = Library();
    // COUNT closes the enum, so this demands exactly one clip for each feedback sound.
    ASSERT_EQ(lib.feedbackSfxs.size(), static_cast<size_t>(FeedbackSound::COUNT));
    float loudestEffect = 0;
    for (const auto& clip : lib.sfxs) loudestEffect = std::max(loudestEffect, Rms(*clip));
    for (const auto& clip : lib.feedbackSfxs) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        EXPECT_LE(clip->length(), 1.f);
        EXPECT_LE(Peak(*clip), 0.7f + 1e-4f);
        EXPECT_GT(Rms(*clip), 0.02f);
        EXPECT_LT(Rms(*clip), loudestEffect);
        // The samples should average out near zero. A constant offset uses up headroom and makes a
        // click where the sound starts and stops.
        double sum = 0;
        for (float v : clip->data()) sum += v;
        EXPECT_LT(std::abs(sum / clip->samples()), 0.01) << "off centre";
    }
}

TEST(SoundLibraryTest, MusicMadeInStepsIsTheMusicMadeWhole) {
    content::SoundLibrary stepped = content::BuildSounds(48000);
    // Counting starts at 1 because the call that returns true leaves the loop before the
    // increment: false, false, true gives 3. The limit of 100 ends the test if the work never
    // reports that it is finished.
    int steps = 1;
    for (; !stepped.MakeStep(); ++steps) ASSERT_LT(steps, 100);
    EXPECT_GT(steps, 4);  // spread, not one piece
    EXPECT_TRUE(stepped.MakeStep()) << "nothing left";
    // MakeStep is never called on this library, so asking for its samples makes the tune in one
    // go. The rate matches the stepped one, as another rate would give different samples.
    content::SoundLibrary whole = content::BuildSounds(48000);
    EXPECT_EQ(stepped.bgms[0]->data(), whole.bgms[0]->data());
    EXPECT_EQ(whole.bgms[0]->frequency(), 48000);
}

}  // namespace
