// Promo clips: the GIF layout every decoder checks first, and the headless decoder built on it.
#include "engine/platform/ClipDecoder.h"
#include "fuzz/FuzzSupport.h"

// Feeds the same bytes to the layout check and to the decoder, then compares what they report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    const std::string_view bytes = tess::fuzz::Bytes(data, size);
    std::string why;
    const auto layout = tess::ReadGifLayout(bytes, &why);
    tess::GifStructureDecoder decoder;
    const auto clip = decoder.DecodeBytes(bytes);
    // Agreement is required in both directions. It also means clip holds a value wherever layout
    // does, which the clip-> accesses further down rely on.
    Require(layout.has_value() == clip.has_value(), "the decoder accepts exactly what the layout check accepts");
    if (!layout) {
        Require(!why.empty(), "a refused clip says why");
        return 0;
    }
    Require(layout->width > 0 && layout->width <= tess::ClipDecoder::kMaxSide && layout->height > 0 &&
                layout->height <= tess::ClipDecoder::kMaxSide,
            "size within the limits");
    Require(!layout->delays.empty() && layout->delays.size() <= tess::ClipDecoder::kMaxFrames,
            "frames within the limits");
    Require(clip->frames.size() == layout->delays.size(), "one frame per declared frame");
    // Pixels are RGBA at four bytes each, so a 10 x 20 clip needs exactly 800 bytes in every
    // frame, and each frame needs a positive delay.
    for (const auto& f : clip->frames)
        Require(f.rgba.size() == static_cast<size_t>(clip->width) * clip->height * 4 && f.delay > 0, "whole frames");
    return 0;
}
