/*
 * Counts attempts, wins and finished players as they are reported and draws them on stderr with a
 * guess at the time left. Draw holds itself back, so it may be called often: a terminal gets one
 * line painted over, other output a new line per tenth of the players.
 */
#include "apps/inkduel-sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Stages and jobs are kept at 1 or more because SecondsLeft divides by both; jobs beyond the
// number of players would do no work.
Progress::Progress(int players, int stages, int jobs, bool enabled)
    : players_(players),
      stages_(std::max(stages, 1)),
      jobs_(std::max(1, std::min(jobs, players))),
      enabled_(enabled),
      terminal_(isatty(STDERR_FILENO) != 0) {}

void Progress::Attempt(int player, bool won) {
    ++attempts_;
    if (won) ++won_, ++playing_[player];
}

void Progress::PlayerDone(int player) {
    ++done_;
    // The player now counts as a whole in done_; keeping its wins would count them twice.
    playing_.erase(player);
}

void Progress::Draw() {
    // Off a terminal a line tells of finished players only; none yet is nothing to tell.
    if (!enabled_ || (!terminal_ && done_ == 0)) return;
    auto now = Clock::now();
    // With 20 players, 7 done gives 70 / 20 = 3.
    int tenth = players_ ? done_ * 10 / players_ : 10;
    if (terminal_ ? now - lastDraw_ < std::chrono::milliseconds(250) : tenth == lastTenth_) return;
    lastDraw_ = now;
    lastTenth_ = tenth;
    std::string line = Line(std::chrono::duration<double>(now - start_).count());
    // The two spaces at the end cover what a slightly longer line left behind.
    std::fprintf(stderr, "%s%s%s", terminal_ ? "\r" : "", line.c_str(), terminal_ ? "  " : "\n");
    std::fflush(stderr);
}

double Progress::SecondsLeft(double seconds) const {
    if (done_ >= players_) return 0;
    double work = done_, longest = 0;
    for (const auto& [player, won] : playing_) {
        // Capped at one player's worth, however many wins were reported.
        double share = std::min(1.0, static_cast<double>(won) / stages_);
        work += share;
        longest = std::max(longest, 1 - share);
    }
    // Nothing to measure a speed by yet; Line shows "?" for the negative answer.
    if (work <= 0 || seconds <= 0) return -1;
    // With 4 of 10 players' work done in 100 s by 2 jobs this is 0.02; the 6 left are 3 per job,
    // so 150 s.
    double perJob = work / (seconds * jobs_);  // players' worth a job plays in a second
    // The work left spread over the jobs, but never less than the player furthest from its end needs.
    return std::max((players_ - work) / jobs_, longest) / perJob;
}

std::string Progress::Line(double seconds) const {
    double rate = seconds > 0 ? won_ / seconds : 0;
    double left = SecondsLeft(seconds);
    constexpr int kWidth = 30;
    int filled = players_ ? done_ * kWidth / players_ : kWidth;
    std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    char leftText[32] = "?";
    if (left >= 0)
        std::snprintf(leftText, sizeof leftText, "%dm%02ds", static_cast<int>(left) / 60,
                      static_cast<int>(left) % 60);
    char text[256];
    std::snprintf(text, sizeof text, "[%s] %d/%d players  %d stages won  %.1f stages/s  %d attempts  left %s",
                  bar.c_str(), done_, players_, won_, rate, attempts_, leftText);
    return text;
}

void Progress::Clear() {
    if (enabled_ && terminal_) std::fprintf(stderr, "\r\033[K");
}

void Progress::Finish() {
    if (!enabled_) return;
    // Forgets the last drawing time, so the final bar is not held back by the 250 ms wait.
    lastDraw_ = {};
    if (terminal_) Draw();
    if (terminal_) std::fprintf(stderr, "\n");
}
