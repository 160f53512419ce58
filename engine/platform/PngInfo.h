#pragma once
// The pixel size of a PNG file, read from its header without decoding it.
#include <filesystem>

namespace tess {

struct PngDimensions {
    int width = 0, height = 0;
};

// {0, 0} when the file is missing or is not a PNG.
PngDimensions ReadPngSize(const std::filesystem::path& file);

}  // namespace tess
