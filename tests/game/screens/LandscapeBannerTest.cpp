// A desktop window in landscape: the game is a letterboxed 9:16 column, and the ad banner lies inside
// that column like every other widget (the picture lands in the gallery's 1280x720 folder).
#include <filesystem>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/services/LocalAdService.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;

// Runs the game headless in a 1280x720 window with a local ad service, then reads single pixels
// back from the rendered frame to see where the banner was painted. The overlay callback draws the
// UI first and the ad after it, so the samples see the banner on top. The frame loop drives the ad
// service and the engine with the same time step until the banner is up. The game camera's
// rectangle then gives the column that the sample points are measured from. The engine lives in an
// inner scope, so it is gone before the static services are cleared.
TEST(LandscapeBannerTest, TheBannerSpansTheGameColumnAndNotTheWindow) {
    inkduel_test::ResetLaunchStatics();
    LocalAdSettings settings;
    settings.initDelay = 0;
    settings.loadDelay = 0.1f;
    auto ads = std::make_shared<LocalAdService>(settings);
    AdsManager::SetService(ads);
    auto analytics = std::make_shared<MemoryAnalyticsService>();
    EventManager::SetService(analytics);
    {
        engine::Engine engine;
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        engine.platform().SetScreenSize(1280, 720);
        content::RegisterContent(engine);
        engine::HeadlessBackend backend(engine, engine::HeadlessDesc{1280, 720});
        // Without a GPU there are no pixels to read, so the whole check is passed over and the
        // test still succeeds.
        if (backend.HasGpu()) {
            // As the program does: the banner is drawn over the game's own screens.
            auto* render = dynamic_cast<engine::RenderModule*>(engine.renderModule());
            ASSERT_NE(render, nullptr);
            render->SetOverlayFill([&engine, ads](engine::DrawList2D& list) {
                if (engine::UiSystem* ui = engine::UiSystem::Of(engine)) ui->BuildDrawList(list);
                ads->Draw(list, {1280, 720});
            });
            engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
            // 90 steps of 1/60 s make 1.5 s, well past the 0.1 s load delay set above.
            for (int i = 0; i < 90; ++i) {
                ads->BeforeFrame(engine, 1.f / 60);
                engine.Frame(1.f / 60);
            }
            ASSERT_TRUE(ads->IsBannerVisible());
            fs::path out = inkduel_test::BinaryDir() / "test-output" / "gallery" / "1280x720";
            fs::create_directories(out);
            EXPECT_TRUE(backend.SaveScreenshot(out / "banner_landscape.png"));

            engine::Rect view = GameManager::Instance()->GetCamera(E_CAMERA_TYPE::GAME)->pixelRect();
            // In a 720 pixel high window the column is 720 * 9 / 16 = 405 wide, running from about
            // x 437.5 to 842.5.
            EXPECT_NEAR(view.width / view.height, 9.f / 16.f, 0.01f);
            EXPECT_LT(view.width, 500.f) << "the game is not letterboxed";
            auto pixel = [](float x, float y) {
                auto t = engine::ScreenCapture::Capture({std::floor(x), std::floor(y), 1, 1});
                return t ? t->GetPixel32(0, 0) : engine::Color32{};
            };
            auto isBanner = [](engine::Color32 c) {
                // Six levels of tolerance per channel, exclusive: red and green pass from 26 to
                // 36, blue from 31 to 41.
                return std::abs(c.r - 31) < 6 && std::abs(c.g - 31) < 6 && std::abs(c.b - 36) < 6;
            };
            float y = view.y + 4;  // the banner's bottom band, below its caption
            EXPECT_TRUE(isBanner(pixel(view.x + 3, y))) << "the banner misses the column's left edge";
            EXPECT_TRUE(isBanner(pixel(view.xMax() - 4, y))) << "the banner misses the column's right edge";
            // Two points lie 40 pixels outside the column and two lie 20 from the window's edges,
            // so both a slight overrun and a full-width banner are caught.
            for (float x : {view.x - 40, view.xMax() + 40, 20.f, 1260.f}) {
                engine::Color32 c = pixel(x, y);
                EXPECT_FALSE(isBanner(c)) << "the banner runs out of the column at x " << x;
                EXPECT_LT(c.r + c.g + c.b, 30) << "the letterbox is not plain at x " << x;
            }
        }
    }
    AdsManager::SetService(nullptr);
    EventManager::SetService(nullptr);
    UserInfo::ClearMemorySave();
}

}  // namespace
