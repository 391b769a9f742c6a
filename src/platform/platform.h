#pragma once
// The game's only door to the machine: window, drawing, text, sound, movie, keys and
// file lines. Game code sees plain functions and integer handles; a handle of -1 is
// one that failed to load and draws or plays nothing. Strings that cross this
// boundary (texts, file names) are Shift-JIS byte strings; the back-ends convert them.

#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

// --- Lifecycle and frame ---------------------------------------------------------
void setWindowed(bool windowed);
int initialise();  // 0 on success, -1 when no back-end could start
void shutDown();
void setDrawTargetToBackBuffer();
void setTransparentColour(int red, int green, int blue);
// 0 on success, -1 when the window is gone or the platform is not initialised.
int present();
// 0 normally, -1 once the window has been closed.
int pumpMessages();
// Clears the back buffer to black; 0 on success.
int clearScreen();

// --- Drawing ---------------------------------------------------------------------
Colour makeColour(int red, int green, int blue);
// Corners in either order; right and bottom edges exclusive.
void fillRect(int x1, int y1, int x2, int y2, Colour colour);
void drawImage(int x, int y, int image);
// Whole image stretched onto (top-left, top-right, bottom-right, bottom-left) as the
// two triangles (tl, tr, bl) and (tr, bl, br).
void drawImageOnQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image);
// Unscaled, unrotated: top-left corner at (x - pivotX, y - pivotY).
void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image);
// Unscaled, unrotated, centred on (x, y).
void drawImageCentred(int x, int y, int image);
void drawCircle(int x, int y, int radius, Colour colour, bool filled);
void drawText(int x, int y, const char* text, Colour colour);

// --- Fonts -----------------------------------------------------------------------
// thickness 0..9 (7 is bold); a font type with an outline draws a black one-pixel
// outline around the glyphs. Returns a font handle, -1 when no font could be made.
int createFont(const char* faceName, int size, int thickness, int fontType);
void releaseFont(int font);
void drawTextWithFont(int x, int y, const char* text, Colour colour, int font);

// --- Keys (DirectInput keyboard scan codes) --------------------------------------
constexpr int keyEscape = 0x01;
constexpr int keyZ = 0x2C;
constexpr int keyUp = 0xC8;
constexpr int keyLeft = 0xCB;
constexpr int keyRight = 0xCD;
constexpr int keyDown = 0xD0;

bool isKeyDown(int scanCode);
void readAllKeys(std::uint8_t keys[256]);

// --- Images ----------------------------------------------------------------------
int loadImage(const char* path);
// Cuts the image into cells row by row and writes `total` handles (all -1 on failure).
void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                   int cellHeight, int* handles);
void releaseImage(int image);

// --- Sound -----------------------------------------------------------------------
int loadSound(const char* path);
void playSoundLooped(int sound);  // rewinds, then plays in the background, looped
int soundState(int sound);        // 1 playing, 0 not, -1 invalid handle
void stopSound(int sound);

// --- Movie -----------------------------------------------------------------------
// Blocks until the movie has ended or the window was closed; returns at once when the
// file cannot be opened.
void playMovie(const char* path);

// --- File lines ------------------------------------------------------------------
// Returns 0 when the file cannot be opened.
int openFile(const char* path);
// Non-zero at the end of the file and for a handle that is not open.
int fileAtEnd(int file);
// Next line without its CR LF, NUL-terminated, at most size - 1 bytes; a double-byte
// Shift-JIS character is never cut in two.
void readLine(char* buffer, int size, int file);
void closeFile(int file);

}  // namespace platform
