// The sketch capture at the end of a power stroke reads the same pixels whether the headless GPU
// draws every frame or only the frames whose pixels are read, and the second way draws only the captured
// frames; building only those frames (as the simulator does) changes nothing either.
#include <random>

#include "content/sketches/SketchOutlines.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "game/drawing/SketchScreenShot.h"
#include "tests/game/sketch/SketchFixture.h"

namespace sketch_test {
namespace {

struct Played {
    std::vector<std::vector<Color32>> captures;
    int64_t rasterized = 0;
    int64_t built = 0;
    int64_t frames = 0;
};

class CaptureOnReadTest : public SketchGpuTest {
protected:
    // A fresh launch in the given mode, then a traced car, one capture a stroke.
    Played Play(bool rasterizeEveryFrame, bool buildOnlyReadFrames = false) {
        backend_.reset();
        engine_.reset();
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        Played out;
        if (!inkduel_test::BootGameOnGpu(engine_, backend_, width, height, rasterizeEveryFrame).empty())
            return out;
        ArmFever(E_SKETCH_TYPE::CAR);
        RenderModule::Find()->SetBuildOnlyReadFrames(buildOnlyReadFrames);
        std::mt19937 rng(5);
        int64_t before = RenderModule::Find()->rasterizedFrames();
        int64_t builtBefore = RenderModule::Find()->builtFrames();
        int64_t startFrame = Time::frameCount();
        std::shared_ptr<Texture> last;
        for (const Stroke& s : content::sketches::GetSketchOutline(E_SKETCH_TYPE::CAR).strokes) {
            DrawStroke(HandTrace(s, rng));
            const auto& capture = Game().sketchScreenShot()->LatestCapture();
            if (!capture || capture == last) break;
            last = capture;
            out.captures.push_back(capture->pixels());
        }
        out.rasterized = RenderModule::Find()->rasterizedFrames() - before;
        out.built = RenderModule::Find()->builtFrames() - builtBefore;
        out.frames = Time::frameCount() - startFrame;
        return out;
    }
};

TEST_F(CaptureOnReadTest, PowerStrokeCapturesMatchDrawingEveryFrame) {
    Played onRead = Play(false);
    Played everyFrame = Play(true);
    ASSERT_EQ(onRead.captures.size(), 3u);
    ASSERT_EQ(everyFrame.captures.size(), onRead.captures.size());
    for (size_t i = 0; i < onRead.captures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(onRead.captures[i].size(), everyFrame.captures[i].size());
        int black = 0;
        for (const Color32& c : onRead.captures[i]) black += c == Color32{0, 0, 0, 255};
        EXPECT_GT(black, 200);  // the stroke is there to be compared
        EXPECT_TRUE(onRead.captures[i] == everyFrame.captures[i]);
    }
    EXPECT_EQ(everyFrame.rasterized, everyFrame.frames);
    // Only the frames whose capture was read.
    EXPECT_EQ(onRead.rasterized, static_cast<int64_t>(onRead.captures.size())) << "of " << onRead.frames;
}

TEST_F(CaptureOnReadTest, BuildingOnlyTheCapturedFramesCapturesTheSame) {
    Played everyFrame = Play(true);
    Played onlyRead = Play(false, true);
    ASSERT_EQ(everyFrame.captures.size(), 3u);
    ASSERT_EQ(onlyRead.captures.size(), everyFrame.captures.size());
    for (size_t i = 0; i < onlyRead.captures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(onlyRead.captures[i] == everyFrame.captures[i]);
    }
    EXPECT_EQ(onlyRead.frames, everyFrame.frames);
    EXPECT_EQ(everyFrame.built, everyFrame.frames);
    // The frame at the end of each stroke, and no other.
    EXPECT_EQ(onlyRead.built, static_cast<int64_t>(onlyRead.captures.size())) << "of " << onlyRead.frames;
    EXPECT_EQ(onlyRead.rasterized, onlyRead.built);
}

}  // namespace
}  // namespace sketch_test
