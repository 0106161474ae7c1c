// The terminal's progress bar: players done, stages won per second, time left. Redrawn in place on a
// terminal at most a few times a second; elsewhere a line every tenth of the run.
//
// The time left counts the work done in players: each finished player is one, each one still playing
// the share of the stages it has won so far. Players run side by side, so counting finished players
// alone would take the first ones' whole time for one player's worth of work.
#pragma once
#include <chrono>
#include <map>
#include <string>

class Progress {
public:
    // `jobs` players play at once.
    Progress(int players, int stages, int jobs, bool enabled);
    void Attempt(int player, bool won);
    void PlayerDone(int player);
    void Draw();
    void Finish();
    // Wipes the bar off the terminal, for a line that ends the run.
    void Clear();
    // The bar's text after `seconds` of the run.
    std::string Line(double seconds) const;
    // Seconds left after `seconds`, or a negative number while there is nothing to tell it from.
    double SecondsLeft(double seconds) const;

private:
    using Clock = std::chrono::steady_clock;
    int players_, stages_, jobs_;
    bool enabled_;
    bool terminal_;
    int done_ = 0, attempts_ = 0, won_ = 0;
    std::map<int, int> playing_;  // stages won by each player still playing
    int lastTenth_ = -1;
    Clock::time_point start_ = Clock::now(), lastDraw_{};
};
