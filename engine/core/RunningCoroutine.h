// The engine's record of one running coroutine; only the sources that schedule coroutines see it, so the
// engine's header needs no more than the coroutine's name.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {

struct Engine::RunningCoroutine {
    uint64_t id;
    Ref<Behaviour> owner;
    Coroutine routine;
    std::unique_ptr<CoroutineWait> wait;
    bool stopped = false;  // stopped while coroutines were being resumed
};

}  // namespace engine
