// Screenshots of a recorded frame: the draw list replayed with SDL's software renderer
// on an off-screen surface, through the same drawing code as the window.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <tuple>

#include "platform/sdl/backend.h"
#include "platform/sdl/canvas.h"

namespace platform {
namespace {

constexpr Uint32 screenshotFormat = SDL_PIXELFORMAT_ARGB8888;

Colour colourOf(const std::array<int, 3>& rgb) {
    return makeColour(rgb[0], rgb[1], rgb[2]);
}

void replay(Canvas& canvas, const std::vector<DrawOp>& draws) {
    // Each file decoded once per colour key.
    std::map<std::pair<std::string, std::optional<Colour>>, std::unique_ptr<ImageFile>> files;
    auto pictureOf = [&](const DrawOp& op) {
        const std::pair key{op.src, op.transparent};
        auto found = files.find(key);
        if (found == files.end()) {
            auto file = std::make_unique<ImageFile>(canvas.renderer(), op.src, op.transparent,
                                                    screenshotFormat);
            found = files.emplace(key, std::move(file)).first;
        }
        const SDL_Rect area{op.srcLeft, op.srcTop, op.srcWidth, op.srcHeight};
        return found->second->picture(area).value_or(Picture{});
    };
    // Each font the draws ask for, made on first use.
    std::map<std::tuple<std::string, int, bool, bool>, int> fonts;
    auto fontOf = [&](const DrawOp& op) {
        const std::tuple key{op.fontFace, op.fontSize,
                             textStyleOf(op.fontThickness, op.fontType).bold,
                             textStyleOf(op.fontThickness, op.fontType).outline};
        auto found = fonts.find(key);
        if (found == fonts.end())
            found = fonts
                        .emplace(key, canvas.createFont(op.fontFace, op.fontSize, std::get<2>(key),
                                                        std::get<3>(key)))
                        .first;
        return found->second;
    };
    for (const DrawOp& op : draws) {
        switch (op.kind) {
            case DrawOp::Kind::fill:
                canvas.fillRect(op.x, op.y, op.x2, op.y2, colourOf(op.rgb));
                break;
            case DrawOp::Kind::image:
                canvas.drawPicture(pictureOf(op), op.x, op.y);
                break;
            case DrawOp::Kind::quad: {
                const int xs[4] = {op.points[0], op.points[2], op.points[4], op.points[6]};
                const int ys[4] = {op.points[1], op.points[3], op.points[5], op.points[7]};
                canvas.drawPictureOnQuad(pictureOf(op), xs, ys);
                break;
            }
            case DrawOp::Kind::pivot:
                canvas.drawPicture(pictureOf(op), op.x - op.pivotX, op.y - op.pivotY);
                break;
            case DrawOp::Kind::centre:
                canvas.drawPictureCentred(pictureOf(op), op.x, op.y);
                break;
            case DrawOp::Kind::circle:
                canvas.drawCircle(op.x, op.y, op.radius, colourOf(op.rgb), op.filled);
                break;
            case DrawOp::Kind::text: {
                int font = -1;
                if (op.createdFont) {
                    font = fontOf(op);
                    if (font == -1) break;
                }
                canvas.drawText(op.x, op.y, op.text, false, colourOf(op.rgb), font);
                break;
            }
        }
    }
}

// Renders the draws onto a new surface; null when no renderer can be made.
SDL_Surface* renderDraws(const std::vector<DrawOp>& draws, std::string& error, int width = 640,
                         int height = 480) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, screenshotFormat);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        error = std::string("cannot make an off-screen renderer: ") + SDL_GetError();
        if (surface != nullptr) SDL_FreeSurface(surface);
        return nullptr;
    }
    TTF_Init();
    {
        Canvas canvas(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        replay(canvas, draws);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    TTF_Quit();
    return surface;
}

}  // namespace

bool renderDrawsToPng(const std::vector<DrawOp>& draws, const std::string& path, std::string& error,
                      int width, int height) {
    SDL_Surface* surface = renderDraws(draws, error, width, height);
    if (surface == nullptr) return false;
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) error = "cannot write screenshot " + path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return written;
}

std::vector<std::uint32_t> renderDrawsToPixels(const std::vector<DrawOp>& draws) {
    std::string error;
    SDL_Surface* surface = renderDraws(draws, error);
    if (surface == nullptr) return {};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            pixels[static_cast<size_t>(y) * surface->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(surface);
    return pixels;
}

bool japaneseFontInstalled() {
    return !chooseFont("", false).file.empty();
}

}  // namespace platform
