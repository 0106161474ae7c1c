// IAndroidBackButton: what a screen does when the device's back key is released.
#pragma once

class IAndroidBackButton {
public:
    virtual ~IAndroidBackButton() = default;
    virtual void OnTouchBackButton() = 0;
};
