#pragma once
// A small deterministic animated-GIF writer: one global palette of up to 256 colours, indexed frames,
// LZW-compressed, looping forever.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace promo {

struct Rgb {
    uint8_t r, g, b;
};

class GifWriter {
public:
    GifWriter(int width, int height, std::vector<Rgb> palette);
    // pixels: width * height palette indices; delay in hundredths of a second.
    void AddFrame(const std::vector<uint8_t>& pixels, int delay);
    // The whole file.
    std::string Finish();

private:
    void Byte(int b) { out_.push_back(static_cast<char>(b & 0xff)); }
    void Word(int w) {
        Byte(w);
        Byte(w >> 8);
    }
    int width_, height_;
    int bits_;  // colour-table size exponent
    std::vector<Rgb> palette_;
    std::string out_;
};

// LZW codes of `pixels` for a minimum code size, packed into GIF data sub-blocks with the terminator.
std::string LzwSubBlocks(const std::vector<uint8_t>& pixels, int minCodeSize);

}  // namespace promo
