#pragma once
// The pixel size of a PNG file, read from its header without decoding it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tess {

struct PngDimensions {
    int width = 0, height = 0;
};

// {0, 0} when the file is missing or is not a PNG.
PngDimensions ReadPngSize(const std::filesystem::path& file);

// Pictures larger than this are refused before they are decoded: a few bytes of header can declare
// gigabytes of pixels.
constexpr int kMaxImageSide = 8192;
constexpr std::int64_t kMaxImagePixels = 16 * 1024 * 1024;
// Whether a picture of this size may be decoded; *why says why not.
bool ImageSizeAllowed(PngDimensions size, std::string* why = nullptr);

}  // namespace tess
