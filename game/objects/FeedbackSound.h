// The game's own feedback sounds, heard on the mixer's voices beside the sound manager's channels:
// a stroke's ink, links, hits, the knock-out, the fail screen, buttons, purchases and coins. They
// index the sound manager's feedback clip list.
#pragma once

enum class FeedbackSound {
    INK_FLOW,  // held while a stroke is drawn, louder the faster it goes
    LINK_PROP,
    LINK_BASE,
    HIT_HAMMER,  // a hit landed, by the drawn weapon's base
    HIT_SWORD,
    HIT_SPEAR,
    HIT_TAKEN,
    COUNTER,
    KNOCK_OUT,
    FAIL,
    BUTTON,
    PURCHASE,
    PURCHASE_REFUSED,
    COIN_ARRIVE,
    SKIN_ROLL,
    COUNT
};
