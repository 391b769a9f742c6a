#pragma once
// Entering a vessel: an arrow key toward an adjacent vessel starts a ten-frame
// entering, after which the player wears that vessel and leaves its old body behind.

void tryEnterVessel();
void finishEnterVessel();
void drawEnterMark();
void drawVessels();
