/*
 * Plugs a virtual controller into SDL, feeds it buttons and axes, and takes it out again. One
 * pointer carries the state: it is set when attaching and opening both succeed, and while it is
 * null, presses and tilts do nothing and the GUID is empty. New values take effect when SDL next
 * updates its joysticks.
 */
#include "support/virtual_pads.h"

#include <SDL.h>

namespace platform {

// Both enums count up from 0, so checking the last entries (14 and 5) catches an entry added or
// dropped before them.
static_assert(static_cast<int>(PadButton::dpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::rightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

VirtualPad::VirtualPad() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device >= 0) joystick = SDL_JoystickOpen(device);
}

VirtualPad::~VirtualPad() {
    // After SDL_Quit (the game shut down first) the pad went with everything else.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
    pullOut();
    // Gives back only the constructor's own count on the subsystem; the game's count keeps it
    // running.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::string VirtualPad::guid() const {
    if (joystick == nullptr) return {};
    // 32 hex digits and the closing null.
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(static_cast<SDL_Joystick*>(joystick)), text,
                              sizeof text);
    return text;
}

void VirtualPad::press(PadButton button, bool down) {
    if (joystick != nullptr)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick), static_cast<int>(button),
                                     down ? 1 : 0);
}

void VirtualPad::tilt(PadAxis axis, int value) {
    if (joystick != nullptr)
        SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick), static_cast<int>(axis),
                                   static_cast<Sint16>(value));
}

void VirtualPad::pullOut() {
    if (joystick == nullptr) return;
    auto* stick = static_cast<SDL_Joystick*>(joystick);
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    // Detaching needs the device index, which moves as pads come and go.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    }
    SDL_JoystickClose(stick);
    joystick = nullptr;
}

}  // namespace platform
