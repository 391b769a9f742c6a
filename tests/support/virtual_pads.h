#pragma once
// SDL's virtual joystick as a standard gamepad, for tests that drive the real back-end
// with a pad. This header names no SDL type. SDL must be running (the back-end started).

#include <string>

namespace platform {

// Buttons and axes in the numbering of SDL's game-controller API.
enum class PadButton {
    a = 0,
    b,
    x,
    y,
    back,
    guide,
    start,
    leftStick,
    rightStick,
    leftShoulder,
    rightShoulder,
    dpadUp,
    dpadDown,
    dpadLeft,
    dpadRight,
};
enum class PadAxis { leftX = 0, leftY, rightX, rightY, leftTrigger, rightTrigger };

class VirtualPad {
public:
    // Plugs a pad in; the game sees it at its next frame.
    VirtualPad();
    // Pulls it out, if still plugged in and SDL still runs.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick != nullptr; }
    // The GUID a mapping line names this pad by.
    std::string guid() const;
    void press(PadButton button, bool down);
    void tilt(PadAxis axis, int value);
    void pullOut();

private:
    void* joystick = nullptr;
};

}  // namespace platform
