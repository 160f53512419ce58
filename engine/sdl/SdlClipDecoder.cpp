/*
 * Decodes an animation held in memory into a Clip of RGBA frames with delays. The layout is
 * checked before SDL_image sees the bytes, and the decoded size is checked again before frames are
 * copied. A failure at any stage is logged and gives nullopt, so a partial clip is not returned.
 */
#include "engine/sdl/SdlClipDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace tess {

std::optional<Clip> SdlClipDecoder::DecodeBytes(std::string_view bytes) {
    // The upper bound keeps the cast to int below from overflowing, as SDL takes the size as an
    // int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("clip: no bytes to decode");
        return std::nullopt;
    }
    // SDL_image allocates what the header declares before it reads a pixel: check the limits first.
    std::string why;
    if (!ReadGifLayout(bytes, &why)) {
        Log::Error("clip: " + why);
        return std::nullopt;
    }
    // SDL reads the caller's bytes in place, so they must stay valid until loading ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Log::Error(std::string("clip: ") + SDL_GetError());
        return std::nullopt;
    }
    // The 1 makes SDL_image close rw itself, on failure too, so it must not be closed again here.
    IMG_Animation* anim = IMG_LoadAnimation_RW(rw, 1);
    if (!anim) {
        Log::Error(std::string("clip: cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    Clip clip;
    clip.width = anim->w;
    clip.height = anim->h;
    const size_t framePixels = static_cast<size_t>(anim->w) * static_cast<size_t>(anim->h);
    bool ok = anim->w > 0 && anim->h > 0 && anim->w <= kMaxSide && anim->h <= kMaxSide && anim->count > 0 &&
              static_cast<size_t>(anim->count) <= kMaxFrames &&
              framePixels * static_cast<size_t>(anim->count) <= kMaxPixels;
    for (int i = 0; ok && i < anim->count; ++i) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(anim->frames[i], SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            ok = false;
            break;
        }
        ClipFrame frame;
        frame.rgba.resize(framePixels * 4);
        SDL_LockSurface(rgba);
        const size_t row = static_cast<size_t>(anim->w) * 4;
        // SDL may pad its rows, so pitch can exceed the packed row and one big copy could shear
        // the picture. At width 100 each row copies 400 bytes, then steps by pitch in the source.
        for (int y = 0; y < anim->h; ++y)
            std::memcpy(frame.rgba.data() + row * static_cast<size_t>(y),
                        static_cast<const uint8_t*>(rgba->pixels) +
                            static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                        row);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        // SDL_image reports GIF delays in milliseconds.
        frame.delay = GifDelaySeconds(anim->delays[i] / 10);
        clip.frames.push_back(std::move(frame));
    }
    // Freed before ok is tested, so a refused animation is released as well; the clip holds its
    // own pixel copies.
    IMG_FreeAnimation(anim);
    if (!ok) {
        Log::Error("clip: refused (size, frame count or conversion)");
        return std::nullopt;
    }
    return clip;
}

}  // namespace tess
