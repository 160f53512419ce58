/*
 * Reads a PNG's declared size from its first 24 bytes and judges whether a picture of that size
 * may be decoded. A short file, a wrong signature and a non-positive side all give {0, 0}, which
 * ImageSizeAllowed then rejects.
 */
#include "engine/platform/PngInfo.h"

#include <fstream>

namespace tess {

PngDimensions ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), 24)) return {};
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return {};
    // Big-endian fields at 16 and 20, after the signature and the first chunk's length and type.
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    const int w = be(16), hgt = be(20);
    if (w <= 0 || hgt <= 0) return {};
    return {w, hgt};
}

bool ImageSizeAllowed(PngDimensions size, std::string* why) {
    auto no = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (size.width <= 0 || size.height <= 0) return no("not a PNG file");
    // Both limits count: 8192 x 2048 is exactly kMaxImagePixels and passes, while 8192 x 2049 does
    // not.
    if (size.width > kMaxImageSide || size.height > kMaxImageSide ||
        static_cast<std::int64_t>(size.width) * size.height > kMaxImagePixels)
        return no("its declared size " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                  " is above the limit");
    return true;
}

}  // namespace tess
