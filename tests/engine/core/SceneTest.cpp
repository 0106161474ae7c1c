// Scene loading: deferred to the end of the frame, keeps DontDestroyOnLoad objects and statics.
#include "EngineFixture.h"

using namespace engine;

namespace {
int staticCounter = 0;  // stands for a game static that must survive reloads
}

TEST_F(EngineTest, LoadSceneIsDeferredAndKeepsPersistentObjects) {
    int builds = 0;
    engine.RegisterScene(1, [&] {
        ++builds;
        ++staticCounter;
        MakeProbe("scene-object");
    });
    engine.LoadSceneNow(1);
    Ref<GameObject> sceneObject(engine.FindObjectOfType<Probe>()->gameObject());
    GameObject* keeper = MakeProbe("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    engine.Frame(kFrame);

    int before = staticCounter;
    SceneManager::LoadScene(1);
    EXPECT_TRUE(sceneObject);  // still there until the frame ends
    engine.Frame(kFrame);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(staticCounter, before + 1);
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(log.Count("keeper.OnDestroy"), 0);
    EXPECT_EQ(log.Count("scene-object.OnDestroy"), 1);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
    log.entries.clear();
    engine.Frame(kFrame);
    EXPECT_TRUE(log.Has("keeper.Update"));
    EXPECT_TRUE(log.Has("scene-object.Start"));
}
