// What a header needs to declare a coroutine member (`engine::Coroutine Blink();`) or keep the id of a
// running one. Sources that start, define or await coroutines include Coroutine.h.
#pragma once
#include <cstdint>

namespace engine {

class Coroutine;
using CoroutineId = uint64_t;

}  // namespace engine
