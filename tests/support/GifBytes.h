#pragma once
// Tiny GIF files built byte by byte, for decoder tests: any declared size with one pixel of picture data.
#include <cstdint>
#include <string>

namespace tess::testing {

inline void PutU16(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// A GIF whose screen is `width` x `height` and whose `frames` frames each declare `frameWidth` x
// `frameHeight` (0: the screen's size) but carry one pixel of data.
inline std::string TinyGif(int width, int height, int frames = 1, int frameWidth = 0, int frameHeight = 0) {
    std::string g = "GIF89a";
    PutU16(g, width);
    PutU16(g, height);
    g += static_cast<char>(0x80);  // a global colour table of two entries
    g += '\0';
    g += '\0';
    g += std::string("\x00\x00\x00\xff\xff\xff", 6);
    for (int f = 0; f < frames; ++f) {
        g += std::string("\x21\xf9\x04\x00\x05\x00\x00\x00", 8);  // 50 ms
        g += static_cast<char>(0x2C);
        PutU16(g, 0);
        PutU16(g, 0);
        PutU16(g, frameWidth > 0 ? frameWidth : width);
        PutU16(g, frameHeight > 0 ? frameHeight : height);
        g += '\0';
        g += static_cast<char>(2);                // LZW code size
        g += std::string("\x02\x44\x01\x00", 4);  // clear, pixel 0, end
    }
    g += static_cast<char>(0x3B);
    return g;
}

}  // namespace tess::testing
