#pragma once
// What a message box says when the game cannot start and nobody sees its standard error:
// a player who started it from Explorer. In the player's language, in Windows' words.

#include <string>

#include "story/language.h"

// The content folder was not found or is incomplete; `problem` is standard error's line.
std::string contentFaultBoxText(const std::string& problem, Language language);

// The window or the sound device could not be opened.
std::string windowFaultBoxText(Language language);

// The command line was not understood; `error` says which part.
std::string commandLineFaultBoxText(const std::string& error, Language language);
