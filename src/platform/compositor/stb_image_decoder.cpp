/*
 * Reads a picture file or a zlib stream from memory through stb_image and copies the result into
 * the program's own containers, so that the library's buffer is freed before returning. Input that
 * cannot be opened, is too long or does not decode gives nullopt.
 */
#include "platform/compositor/stb_image_decoder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

// stb_image's own code, private to this file and with its warnings kept to it.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

std::optional<PixelImage> StbImageDecoder::decode(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The library takes the length as an int, and a longer file would be cut or turn negative in
    // the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // The last argument, 4, asks for RGBA whatever the file holds, which is why the loop below can
    // step four bytes a pixel and leave `channels` unread.
    stbi_uc* rgba =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (rgba == nullptr) return std::nullopt;
    PixelImage image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // The bytes come as red, green, blue, alpha: 10 20 30 FF in hexadecimal becomes
        // 0xFF102030. Shifting makes this independent of the machine's byte order.
        image.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 |
                          static_cast<std::uint32_t>(p[0]) << 16 |
                          static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return image;
}

std::optional<std::string> inflateZlib(std::string_view compressed) {
    if (compressed.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    int length = 0;
    char* inflated =
        stbi_zlib_decode_malloc(compressed.data(), static_cast<int>(compressed.size()), &length);
    if (inflated == nullptr) return std::nullopt;
    // The length is passed because the contents may hold zero bytes.
    std::string contents(inflated, static_cast<std::size_t>(length));
    std::free(inflated);
    return contents;
}

}  // namespace platform
