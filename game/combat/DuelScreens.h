// IDuelScreens: what the duel shows on the screens above it: the win, the loss and a perfect hit. The
// screens implement it and set how it is found, so combat needs none of their headers.
#pragma once

class IDuelScreens {
public:
    virtual ~IDuelScreens() = default;

    // Each shows nothing in a scene without the in-game screen.
    virtual void ShowWin() = 0;
    virtual void ShowFail() = 0;
    virtual void ShowPerfect() = 0;

    // Finds the live screens; set by the screens, none before the first popup registry exists.
    static inline IDuelScreens* (*find)() = nullptr;
    // The live screens, or none (a scene without popups).
    static IDuelScreens* Current() { return find ? find() : nullptr; }
};
