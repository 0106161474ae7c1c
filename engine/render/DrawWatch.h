// DrawWatch: a mesh's or texture's link to a built frame that has not been rasterized yet. The
// headless renderer rasterizes only frames whose pixels are read, which may happen after the
// frame was built; so before a watched resource changes or is freed, the watcher rasterizes the
// frame as it was built (the resource's own destructor asks first, while its data still lives).
// Copies of a resource are not watched.
#pragma once

namespace engine {

class DrawWatcher {
public:
    // Rasterizes the pending frame and stops watching every resource it draws.
    virtual void ResolvePendingDraw() = 0;

protected:
    ~DrawWatcher() = default;
};

class DrawWatch {
public:
    DrawWatch() = default;
    DrawWatch(const DrawWatch&) {}
    // Declared before the resource's data, so a whole-resource assignment asks before it writes. The
    // watcher stays with its resource and is not copied, so self-assignment needs no case of its own.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    DrawWatch& operator=(const DrawWatch&) {
        BeforeChange();
        return *this;
    }
    void Set(DrawWatcher* watcher) { watcher_ = watcher; }
    DrawWatcher* watcher() const { return watcher_; }
    void BeforeChange() {
        if (watcher_) watcher_->ResolvePendingDraw();
    }

private:
    DrawWatcher* watcher_ = nullptr;
};

}  // namespace engine
