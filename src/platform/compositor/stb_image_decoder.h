#pragma once
// Pictures and compressed files read without the machine's libraries, by stb_image: the
// browser's build decodes its images into the compositor's memory with it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/compositor/compositor.h"

namespace platform {

// PNG and BMP files, as SDL_image reads them: 0xAARRGGBB, 8 bits a channel.
class StbImageDecoder : public ImageDecoder {
public:
    std::optional<PixelImage> decode(const std::string& file) override;
};

// The contents of a zlib stream; none when it is damaged.
std::optional<std::string> inflateZlib(std::string_view compressed);

}  // namespace platform
