/*
 * Feeds controller mappings to SDL, keeps a list of opened pads and turns it into button masks and
 * stick positions. start must come first: it brings up the subsystem, adds the mappings and opens
 * the pads already plugged in. handle then follows the device events, and states reads whatever is
 * in the list.
 */
#include "platform/sdl/pads.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "platform/path_text.h"
#include "platform/platform.h"
#include "platform/rules/pad_rules.h"

namespace platform {

int addMappingFile(const std::string& file) {
    std::ifstream in(pathFromText(file), std::ios::binary);
    if (!in) return 0;
    int taken = 0, lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Binary mode keeps the carriage return of a CRLF line ending, so it is cut here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        MappingLine checked = checkMappingLine(line, SDL_GetPlatform());
        // A line that passes the check can still be refused by SDL; it then becomes a bad line
        // with SDL's error and is reported like the others. A result of 0 means an existing
        // mapping was updated, which counts as taken.
        if (checked.kind == MappingLine::Kind::use &&
            SDL_GameControllerAddMapping(line.c_str()) < 0)
            checked = {MappingLine::Kind::bad, SDL_GetError()};
        if (checked.kind == MappingLine::Kind::bad) {
            std::fprintf(stderr, "kobbel: %s:%d: %s; the line is left out\n", file.c_str(),
                         lineNumber, checked.problem.c_str());
        } else if (checked.kind == MappingLine::Kind::use) {
            ++taken;
        }
    }
    return taken;
}

void Pads::start(const std::string& mappingFile) {
    if (started) return;
    // Under a bare X server the window may never get the focus; in the background the
    // game pauses unless the player wants it to go on.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kobbel: no gamepads: %s\n", SDL_GetError());
        return;
    }
    started = true;
    if (!mappingFile.empty()) addMappingFile(mappingFile);
    // SDL took these at start-up; again, so that they win over the file.
    if (const char* fromEnvironment = SDL_GetHint(SDL_HINT_GAMECONTROLLERCONFIG)) {
        const std::string all = fromEnvironment;
        size_t at = 0;
        while (at < all.size()) {
            // The last line may have no newline: find then gives npos, which is cut to the size.
            // For "a\nb" the ends are 1 and 3, and at = 4 ends the loop.
            const size_t end = std::min(all.find('\n', at), all.size());
            const std::string line = all.substr(at, end - at);
            if (checkMappingLine(line, SDL_GetPlatform()).kind == MappingLine::Kind::use)
                SDL_GameControllerAddMapping(line.c_str());
            at = end + 1;
        }
    }
    // After the mappings, because SDL counts a joystick as a game controller only when it has a
    // mapping for it.
    openNewPads();
}

void Pads::stop() {
    if (!started) return;
    // Pads are closed while the subsystem is still up. The destructor comes here too, and the
    // started flag makes a second stop do nothing.
    for (SDL_GameController* pad : open) SDL_GameControllerClose(pad);
    open.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

void Pads::openNewPads() {
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (!SDL_IsGameController(device)) continue;
        // A device index can shift as pads come and go, while the instance ID stays with a pad as
        // long as it is connected. Comparing IDs keeps a pad from being opened twice.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        const bool known = std::any_of(open.begin(), open.end(), [&](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
        });
        if (known) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(device)) open.push_back(pad);
    }
}

void Pads::handle(const SDL_Event& event) {
    if (!started) return;
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
        case SDL_CONTROLLERDEVICEADDED:
            // One pad can bring both a joystick and a controller event; the second finds it
            // already in the list.
            openNewPads();
            break;
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMOVED: {
            // For a removal, which holds the instance ID; for an added device it is the device
            // index. The second event for the same pad finds nothing to close.
            const SDL_JoystickID id =
                event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which : event.cdevice.which;
            const auto gone = std::find_if(open.begin(), open.end(), [&](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
            });
            if (gone != open.end()) {
                SDL_GameControllerClose(*gone);
                open.erase(gone);
            }
            break;
        }
        default:
            break;
    }
}

// The button number is also its bit in PadState, so the count must match SDL's.
static_assert(padButtonCount == SDL_CONTROLLER_BUTTON_MAX,
              "the pad button names follow SDL's numbering");

std::vector<PadState> Pads::states() const {
    std::vector<PadState> states;
    for (SDL_GameController* pad : open) {
        // A pad pulled out whose removal event has not been handled yet is skipped, so it holds
        // nothing down.
        if (!SDL_GameControllerGetAttached(pad)) continue;
        PadState state;
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            // Button 0 sets bit 0, button 3 adds 8.
            if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)))
                state.buttons |= std::uint32_t{1} << button;
        }
        state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        states.push_back(state);
    }
    return states;
}

}  // namespace platform
