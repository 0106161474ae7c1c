/*
 * Each turn FightBattle notes the gap between the fighters, decides whether the finger should be
 * down, and sends either that change or one idle frame. HitPoints feeds the stall check, which
 * lowers the loop's own copy of closeGap and leaves the style untouched.
 */
#include "apps/autoplay/Battle.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/hub/GameManager.h"

namespace autoplay {

namespace {

constexpr float kNearest = 0.5f;

// Both fighters' hit points: it changes when a hit lands.
double HitPoints() {
    double hp = 0;
    if (Player* p = Game()->GetPlayer()) hp += p->data.hp;
    if (Enemy* e = Game()->GetEnemy()) hp += e->data.hp;
    return hp;
}

}  // namespace

void FightBattle(Finger& finger, const BattleStyle& style, int limit) {
    bool held = false;
    int phase = 0;
    std::deque<float> seen;  // the gaps of the last frames, oldest first
    float closeGap = style.closeGap;
    double lastHp = HitPoints();
    int quiet = 0;
    for (int turn = 0; turn < limit && InState(E_GAME_STATE::BATTLE); ++turn, ++phase) {
        seen.push_back(std::fabs(Game()->GetEnemyPos().x - Game()->GetPlayerPos().x));
        while (static_cast<int>(seen.size()) > style.reactionFrames + 1) seen.pop_front();
        float gap = seen.front();
        if (style.stallTurns > 0) {
            double hp = HitPoints();
            quiet = hp == lastHp ? quiet + 1 : 0;
            lastHp = hp;
            if (quiet >= style.stallTurns) {
                if (closeGap <= kNearest) break;  // as close as it gets and still no hit: the caller leaves
                // From 3.5 this goes to 2.5, 1.5 and 0.5, each with a full stallTurns count of its
                // own.
                closeGap = std::max(kNearest, closeGap - 1.f), quiet = 0;
            }
        }
        // With the defaults, close by, phases 0 to 19 of each 120 press and the other 100 let go.
        bool wantHeld = gap > closeGap || phase % style.period < style.pressFrames;
        if (wantHeld && !held) {
            finger.Down({300, 640});
            // A press runs eleven frames within one turn, so `limit` does not count frames.
            for (int i = 1; i <= 10; ++i) finger.Move({300.f + static_cast<float>(i) * 10, 640});
            held = true;
        } else if (!wantHeld && held) {
            finger.Up({400, 640});
            held = false;
        } else {
            finger.Frames(1);
        }
    }
    // A fight that ends in mid-press must not leave the finger down.
    if (held) finger.Up({400, 640});
}

}  // namespace autoplay
