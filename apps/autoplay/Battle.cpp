#include "apps/autoplay/Battle.h"

#include <cmath>
#include <deque>

#include "game/core/GameManager.h"

namespace autoplay {

void FightBattle(Finger& finger, const BattleStyle& style, int limit) {
    bool held = false;
    int phase = 0;
    std::deque<float> seen;  // the gaps of the last frames, oldest first
    for (int turn = 0; turn < limit && InState(E_GAME_STATE::BATTLE); ++turn, ++phase) {
        seen.push_back(std::fabs(Game()->GetEnemyPos().x - Game()->GetPlayerPos().x));
        while (static_cast<int>(seen.size()) > style.reactionFrames + 1) seen.pop_front();
        float gap = seen.front();
        bool wantHeld = gap > style.closeGap || phase % style.period < style.pressFrames;
        if (wantHeld && !held) {
            finger.Down({300, 640});
            for (int i = 1; i <= 10; ++i) finger.Move({300.f + static_cast<float>(i) * 10, 640});
            held = true;
        } else if (!wantHeld && held) {
            finger.Up({400, 640});
            held = false;
        } else {
            finger.Frames(1);
        }
    }
    if (held) finger.Up({400, 640});
}

}  // namespace autoplay
