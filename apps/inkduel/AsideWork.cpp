#include "apps/inkduel/AsideWork.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <future>
#include <utility>

namespace {

// Linux gives each thread a niceness of its own; failing to lower it only costs the frames time.
void LowerThisThreadsPriority() {
#ifdef __linux__
    constexpr int kNiceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
#endif
}

}  // namespace

AsideWork::AsideWork(std::function<bool()> step)
    : thread_([this, step = std::move(step)] {
          LowerThisThreadsPriority();
          while (!stop_.load(std::memory_order_relaxed) && !step()) {
          }
      }) {}

AsideWork::~AsideWork() {
    stop_ = true;
    thread_.join();
}

content::screens::Painter PaintOnAThreadOfItsOwn(content::screens::Painter paint) {
    // Shared: a copy of the lazy texture that holds it may paint as well.
    std::shared_future<std::shared_ptr<engine::Texture>> painting =
        std::async(std::launch::async, std::move(paint));
    return [painting] { return painting.get(); };
}
