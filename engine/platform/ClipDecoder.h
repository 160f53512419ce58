#pragma once
// Animated clips (the promo videos): a file or bytes decoded into RGBA frames with their delays. The
// SDL backend decodes real pictures; the headless one reads only a GIF's structure.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

struct ClipFrame {
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    double delay = 0.1;         // seconds this frame stays up
};

struct Clip {
    int width = 0, height = 0;
    std::vector<ClipFrame> frames;
    bool Valid() const { return width > 0 && height > 0 && !frames.empty(); }
};

class ClipDecoder {
public:
    // Refused clips: above these sizes, or without a frame.
    static constexpr int kMaxSide = 2048;
    static constexpr size_t kMaxFrames = 1000;
    static constexpr size_t kMaxPixels = 8u * 1024 * 1024;  // summed over every frame

    virtual ~ClipDecoder() = default;
    // nullopt (and one log line) when the clip cannot be read or decoded.
    std::optional<Clip> DecodeFile(const std::filesystem::path& file);
    virtual std::optional<Clip> DecodeBytes(std::string_view bytes) = 0;
};

// The headless decoder: walks a GIF's blocks for its size, frame count and delays, and hands out frames
// of one grey. Anything else (or a damaged GIF) is refused.
class GifStructureDecoder : public ClipDecoder {
public:
    std::optional<Clip> DecodeBytes(std::string_view bytes) override;
};

// What a GIF's blocks declare, read without decoding a pixel.
struct GifLayout {
    int width = 0, height = 0;
    std::vector<double> delays;  // one per frame, in seconds
};

// nullopt (and *why) for bytes that are not a GIF, are damaged, or declare a size, a frame count or a
// pixel total beyond ClipDecoder's limits. Every decoder asks this first, before it allocates a frame.
std::optional<GifLayout> ReadGifLayout(std::string_view bytes, std::string* why);

// A GIF frame delay (hundredths of a second) in seconds; 0 and 1 mean 0.1 s, as players show them.
double GifDelaySeconds(int hundredths);

}  // namespace tess
