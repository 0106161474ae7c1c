#include "apps/inkduel/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "apps/inkduel/Options.h"
#include "apps/inkduel/Script.h"
#include "apps/inkduel/StateDump.h"
#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/Enums.h"
#include "game/data/TableError.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"

#ifndef INKDUEL_CONTENT_DIR
#define INKDUEL_CONTENT_DIR "content"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;
constexpr int kExitContentError = 3;

bool WriteDump(const std::filesystem::path& file) {
    std::string text = BuildStateDump().dump(2) + "\n";
    if (!engine::Files::WriteAtomic(file, text)) {
        engine::Log::Error("APP", "cannot write the state dump " + file.string());
        return false;
    }
    return true;
}

// Script points are reference pixels (720 x 1280, lower-left origin) inside the letterboxed canvas.
engine::Vec2 ReferenceToScreen(engine::Vec2 p) { return engine::UiSystem::ReferenceToScreen(p); }

bool Fail(const ScriptAction& a, const std::string& message) {
    std::cerr << "inkduel: script line " << a.line << ": " << message << "\n";
    return false;
}

// Applies one script action; false stops the run with status 2.
bool Apply(const ScriptAction& a, engine::Engine& engine) {
    using Kind = ScriptAction::Kind;
    using Type = engine::InputEvent::Type;
    auto queue = [&](Type type) {
        engine::InputEvent e{};
        e.type = type;
        e.position = ReferenceToScreen(a.point);
        e.key = engine::Key::Escape;
        engine.input().Queue(std::move(e));
        return true;
    };
    switch (a.kind) {
        case Kind::Down: return queue(Type::PointerDown);
        case Kind::Move: return queue(Type::PointerMove);
        case Kind::Up: return queue(Type::PointerUp);
        case Kind::Key: return queue(Type::KeyDown) && queue(Type::KeyUp);  // a press is a down and an up
        case Kind::Dump: return WriteDump(a.value);
        case Kind::Tap: {
            engine::UiSystem* ui = engine::UiSystem::Of(engine);
            if (!ui || !ui->FindActiveButton(a.value))
                return Fail(a, "no active, visible button is bound to \"" + a.value + "\"");
            ui->PressButton(a.value);
            return true;
        }
        case Kind::Text: {
            engine::UiSystem* ui = engine::UiSystem::Of(engine);
            engine::InputField* field = ui ? ui->FindInputField(a.value) : nullptr;
            if (!field) return Fail(a, "no active input field named \"" + a.value + "\"");
            field->SubmitText(a.text);
            return true;
        }
        case Kind::Screenshot:
        case Kind::Ads:
        case Kind::Close: return Fail(a, "this action is not available in this build");
    }
    return false;
}

std::unique_ptr<engine::Platform> MakePlatform(const AppOptions& o) {
    engine::PlatformDesc desc;
    desc.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    desc.contentDir = INKDUEL_CONTENT_DIR;
    desc.tablesDir = o.tables;
    if (o.windowWidth > 0) desc.screenWidth = o.windowWidth, desc.screenHeight = o.windowHeight;
    std::error_code ec;
    std::filesystem::create_directories(desc.dataDir, ec);
    if (ec) engine::Log::Error("APP", "cannot create the data folder " + desc.dataDir.string() + ": " + ec.message());
    return std::make_unique<engine::Platform>(desc);
}

int RunHeadless(const AppOptions& options, const Script& script, engine::Engine& engine) {
    engine::HeadlessDesc desc;
    desc.width = engine.platform().screenWidth();
    desc.height = engine.platform().screenHeight();
    desc.fixedDt = true;
    engine::HeadlessBackend backend(engine, desc);
    int frames = options.frames.value_or(std::max(60, script.LastFrame()));
    size_t next = 0;
    bool failed = false;
    backend.Run(frames, [&](int frame) {
        if (failed) return;
        while (next < script.actions.size() && script.actions[next].frame == frame) {
            if (!Apply(script.actions[next++], engine)) {
                failed = true;
                return;
            }
        }
    });
    if (failed) return kExitBadArguments;
    if (!options.dumpState.empty() && !WriteDump(options.dumpState)) return 1;
    return kExitOk;
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "inkduel: " << parsed.error << "\n" << UsageText();
        return kExitBadArguments;
    }
    const AppOptions& options = parsed.options;
    if (options.hasWindowQuery) return 1;  // the desktop window comes with the renderer

    Script script;
    if (!options.script.empty()) {
        ScriptLoadResult loaded = LoadScript(options.script);
        if (!loaded.error.empty()) {
            std::cerr << "inkduel: " << loaded.error << "\n";
            return kExitBadArguments;
        }
        script = std::move(loaded.script);
    }

    engine::Engine engine;
    engine.SetPlatform(MakePlatform(options));
    engine::Random::InitState(options.seedGiven ? options.seed : 0);
    // Headless runs always step a fixed dt, so the fetch answers at once there to keep runs repeatable.
    bool repeatable = options.fixedDt || options.headless;
    std::filesystem::path remoteFile =
        options.remoteConfig.empty() ? engine.platform().dataDir() / "remote_config.json" : options.remoteConfig;
    RemoteConfigData::SetService(std::make_shared<LocalRemoteConfigService>(remoteFile, repeatable));
    std::filesystem::path analyticsFile =
        options.analytics.empty() ? engine.platform().dataDir() / "analytics.jsonl" : options.analytics;
    EventManager::SetService(std::make_shared<JsonLinesAnalyticsService>(analyticsFile));
    try {
        content::RegisterContent(engine);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        return RunHeadless(options, script, engine);
    } catch (const TableError& e) {
        // A broken table arrives as one line naming the table, line, column and rule.
        std::cerr << e.what() << "\n";
        return kExitContentError;
    }
}
