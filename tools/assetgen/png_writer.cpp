/*
 * Encodes a canvas to PNG in memory, by handing SDL_image a stream whose callbacks append to a
 * vector owned by encodePng. An empty result is the failure signal main tests for.
 */
#include "png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace assetgen {
namespace {

// An SDL_RWops that appends everything written to a byte vector, so nothing touches the disk here.
size_t vecWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * num);
    // SDL expects the number of objects written, not bytes.
    return num;
}
Sint64 vecSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// The stream is append-only: a seek moves nothing and reports the end.
Sint64 vecSeek(SDL_RWops* rw, Sint64, int) { return vecSize(rw); }
size_t vecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the stream; the vector outlives it as the result.
int vecClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<uint8_t> encodePng(const Canvas& c) {
    std::vector<uint8_t> pixels = c.toRGBA8();
    std::vector<uint8_t> out;
    // The surface borrows the pixels without copying, so the vector must live until
    // SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.width(), c.height(), 32, c.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "assetgen: cannot make a surface (%s)\n", SDL_GetError());
        return out;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = vecWrite;
    rw->size = vecSize;
    rw->seek = vecSeek;
    rw->read = vecRead;
    rw->close = vecClose;
    // The final 1 makes SDL_image close the stream, which runs vecClose, so rw must not be freed
    // again here.
    if (IMG_SavePNG_RW(s, rw, 1) != 0) {
        std::fprintf(stderr, "assetgen: PNG encoding failed (%s)\n", IMG_GetError());
        // Drops a partly written PNG so that it can't pass for a whole one.
        out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace assetgen
