#pragma once
// The player's settings as the page keeps them: the settings text in the browser's
// storage, handed to the game as it starts; what the game read of it goes back to the page.

#include <string>

namespace platform::web {

// What the game reads from the stored settings, as a JSON object for the page's dialog,
// its sound and its words.
void reportSettings(const std::string& json);
// The settings text changed on the options screen, for the page to keep.
void storeSettingsText(const std::string& text);
// The stored settings are not text at all: the page keeps them aside, untouched.
void storedSettingsUnreadable();

}  // namespace platform::web
