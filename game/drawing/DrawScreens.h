// IDrawScreens: what the drawing shows on the screens above it: the ink and fever gauges, the drag
// tutorial, and whether the skin shop covers the board. The screens implement it and set how it is found,
// so the drawing needs none of their headers.
#pragma once
#include <functional>

// The main screen's gauges as they were when asked; each does nothing once that screen is gone.
struct InkGauge {
    std::function<void(float fill)> setInk;
    std::function<void(float value)> setFeverCondition;
};

class IDrawScreens {
public:
    virtual ~IDrawScreens() = default;

    // Empty functions where the scene has no main screen.
    virtual InkGauge MainScreenGauge() = 0;
    virtual bool IsSkinShopOpen() const = 0;
    // The drag tutorial gives way to the release tutorial; nothing without the in-game screen.
    virtual void ShowTutorialRelease() = 0;

    // Finds the live screens; set by the screens, none before the first popup registry exists.
    static inline IDrawScreens* (*find)() = nullptr;
    // The live screens, or none (a scene without popups).
    static IDrawScreens* Current() { return find ? find() : nullptr; }
};
