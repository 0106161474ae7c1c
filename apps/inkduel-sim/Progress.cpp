/*
 * Counts finished players, attempts and won stages, and prints them to stderr as one status line.
 * On a terminal the line is redrawn in place and limited by time; otherwise a new line appears
 * when another tenth of the players is done.
 */
#include "apps/inkduel-sim/Progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

Progress::Progress(int players, bool enabled)
    : players_(players), enabled_(enabled), terminal_(isatty(STDERR_FILENO) != 0) {}

void Progress::Attempt(bool won) {
    ++attempts_;
    if (won) ++stages_;
}

void Progress::Draw() {
    if (!enabled_) return;
    auto now = Clock::now();
    int tenth = players_ ? done_ * 10 / players_ : 10;
    // A terminal waits 250 ms between draws. Elsewhere 37 of 100 players is tenth 3, printed once
    // until the count reaches 40.
    if (terminal_ ? now - lastDraw_ < std::chrono::milliseconds(250) : tenth == lastTenth_) return;
    lastDraw_ = now;
    lastTenth_ = tenth;
    double seconds = std::chrono::duration<double>(now - start_).count();
    double rate = seconds > 0 ? stages_ / seconds : 0;
    // Assumes the rest take as long on average: 2 of 8 players in 10 s leaves 30 s.
    double left = done_ > 0 ? seconds * (players_ - done_) / done_ : 0;
    constexpr int kWidth = 30;
    int filled = players_ ? done_ * kWidth / players_ : kWidth;
    std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    std::fprintf(stderr, "%s[%s] %d/%d players  %d stages won  %.1f stages/s  %d attempts  left %dm%02ds%s",
                 terminal_ ? "\r" : "", bar.c_str(), done_, players_, stages_, rate, attempts_,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60, terminal_ ? "  " : "\n");
    std::fflush(stderr);
}

void Progress::Finish() {
    if (!enabled_) return;
    // Clears the time of the last draw so the 250 ms wait can't swallow the final state.
    lastDraw_ = {};
    if (terminal_) Draw();
    if (terminal_) std::fprintf(stderr, "\n");
}
