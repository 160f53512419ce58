#pragma once
// Animated clips through SDL_image's animation loader (animated GIF), frames converted to RGBA.
#include "engine/platform/ClipDecoder.h"

namespace tess {

class SdlClipDecoder : public ClipDecoder {
public:
    std::optional<Clip> DecodeBytes(std::string_view bytes) override;
};

}  // namespace tess
