// AsideWork: calls a step on a thread of its own until the step answers true (all done) or the owner
// goes, which waits for the step in hand. The thread runs at a lower priority, so on a machine
// without a spare core it takes no time from the frames: what it has not made by then, the frame
// that needs it makes. The native program makes the music this way while the
// window opens and the game scene is built; the page, which has no threads, takes the same steps
// between its animation frames instead.
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "content/screens/PaintAside.h"

class AsideWork {
public:
    explicit AsideWork(std::function<bool()> step);
    ~AsideWork();
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Paints each picture on a thread of its own from the moment it is asked; the picture's first use
// waits for it.
content::screens::Painter PaintOnAThreadOfItsOwn(content::screens::Painter paint);
