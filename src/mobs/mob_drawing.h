#pragma once

#include <optional>

#include "records/message_request.h"

// Draws every mob of the player's room with its sight cone and mark.
void drawMobs();
// The found message, when a mob of the player's room has found the player.
std::optional<MessageRequest> foundMessage();
