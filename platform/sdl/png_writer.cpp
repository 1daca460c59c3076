/*
 * Saves packed RGB pictures as PNG and loads images back into the same form, with SDL surfaces in
 * between. Failures return through fail(), which stores the reason if the caller wants one.
 */
#include "platform/sdl/png_writer.h"

#include "platform/sdl/sdl_handles.h"

#include <SDL_image.h>

#include <cstring>

namespace platform::sdl {
namespace {

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool writePng(const Picture& picture, const std::string& path, std::string* error) {
    if (picture.width <= 0 || picture.height <= 0) return fail(error, "empty picture");
    // Widened before multiplying so that large sides do not overflow int. The surface below trusts
    // these sizes, and a shorter buffer would be read past its end.
    if (picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return fail(error, "picture data does not match its size");
    // The surface only borrows the pixels; IMG_SavePNG does not change them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgb.data()),
                                                          picture.width, picture.height, 24, picture.width * 3,
                                                          SDL_PIXELFORMAT_RGB24));
    if (!surface) return fail(error, std::string("surface: ") + SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) return fail(error, std::string("cannot write ") + path + ": " + IMG_GetError());
    return true;
}

bool readPng(const std::string& path, Picture* picture, std::string* error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return fail(error, std::string("cannot read ") + path + ": " + IMG_GetError());
    // The file may hold a palette, alpha or another depth; converting first lets the copy below
    // assume three bytes a pixel.
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) return fail(error, std::string("convert: ") + SDL_GetError());
    // `picture` is first touched here, so a failed load or conversion leaves it as it was.
    picture->width = rgb->w;
    picture->height = rgb->h;
    picture->rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    // Copied row by row because SDL may pad rows: at width 3 a row holds 9 bytes of pixels while
    // the pitch can be 12.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(picture->rgb.data() + static_cast<size_t>(y) * rgb->w * 3,
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    return true;
}

}  // namespace platform::sdl
