#pragma once
// The options screen's lines that are known before the game runs: both pages in both
// languages and both places, each value of each row, each awaiting hint, the default
// bindings' lists, the note after restoring the defaults, and in the browser the notes
// after binding each key it knows and each pad button.

#include <set>
#include <string>
#include <utility>

#include "platform/compositor/compositor.h"

std::set<std::pair<platform::FontRequest, std::string>> optionsScreenLines();
