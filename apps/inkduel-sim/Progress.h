// The terminal's progress bar: players done, stages won per second, time left. Redrawn in place on a
// terminal at most a few times a second; elsewhere a line every tenth of the run.
#pragma once
#include <chrono>

class Progress {
public:
    Progress(int players, bool enabled);
    void Attempt(bool won);
    void PlayerDone() { ++done_; }
    void Draw();
    void Finish();

private:
    using Clock = std::chrono::steady_clock;
    int players_;
    bool enabled_;
    bool terminal_;
    int done_ = 0, attempts_ = 0, stages_ = 0;
    int lastTenth_ = -1;
    Clock::time_point start_ = Clock::now(), lastDraw_{};
};
