#pragma once
// The glyphs of a font's faces, rasterised by the desktop's rasteriser and placed as its
// shaper (HarfBuzz, through SDL_ttf) places them: each letter alone, the ligatures the
// face makes of two letters, and the kerning between two glyphs. The browser puts a line
// it does not hold together from them.

#include <string>
#include <vector>

#include "platform/compositor/text_lines_file.h"
#include "platform/sdl/picture_sources.h"

// The glyph entries of `letters` (UTF-8, each once) in `face` of `font`; none when the
// font lacks the face or a letter cannot be drawn.
std::vector<platform::TextLineEntry> glyphEntries(platform::SdlTextRasteriser& rasteriser,
                                                  const platform::FontRequest& font,
                                                  platform::SdlTextRasteriser::LineFace face,
                                                  const std::vector<std::string>& letters);
