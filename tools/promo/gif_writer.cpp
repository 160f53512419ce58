/*
 * Builds an animated GIF in one growing string. The constructor writes the header, colour table
 * and loop block, each added frame appends its control block, descriptor and LZW data, and
 * finishing appends the trailer, so it belongs once, after the last frame.
 */
#include "gif_writer.h"

#include <unordered_map>

namespace promo {

namespace {

class BitPacker {
public:
    void Put(int code, int size) {
        // Codes fill bytes from the low bit up. At most 7 bits stay behind between calls, so a
        // 12-bit code fits easily in 32.
        acc_ |= static_cast<uint32_t>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(acc_ & 0xff));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Take() {
        if (count_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xff));
        acc_ = 0;
        count_ = 0;
        return std::move(bytes_);
    }

private:
    uint32_t acc_ = 0;
    int count_ = 0;
    std::string bytes_;
};

}  // namespace

std::string LzwSubBlocks(const std::vector<uint8_t>& pixels, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    const int eoi = clear + 1;
    std::unordered_map<uint32_t, int> dict;
    int next = eoi + 1;
    int size = minCodeSize + 1;
    BitPacker bits;
    bits.Put(clear, size);
    int prefix = -1;
    for (uint8_t px : pixels) {
        if (prefix < 0) {
            prefix = px;
            continue;
        }
        // Prefix code and next pixel together identify a string; the pixel takes the low 8 bits,
        // so no two pairs collide.
        const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | px;
        if (auto it = dict.find(key); it != dict.end()) {
            prefix = it->second;
            continue;
        }
        bits.Put(prefix, size);
        if (next < 4096) {
            dict[key] = next++;
            // The reader adds its entry one code later, so it widens when next passes 1 << size.
            if (next > (1 << size) && size < 12) ++size;
        } else {
            // The table is full at 4096 codes. Clear must go out at the old width, before size
            // resets; px then starts the first string of the new table.
            bits.Put(clear, size);
            dict.clear();
            next = eoi + 1;
            size = minCodeSize + 1;
        }
        prefix = px;
    }
    if (prefix >= 0) {
        bits.Put(prefix, size);
        // The reader still adds an entry for this last code, so it is counted here to give the end
        // code the right width.
        ++next;
        if (next > (1 << size) && size < 12) ++size;
    }
    bits.Put(eoi, size);
    const std::string data = bits.Take();
    std::string out;
    // A length byte holds at most 255: 600 bytes split into 255, 255 and 90, then the zero
    // terminator.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<char>(n));
        out.append(data, i, n);
    }
    out.push_back(0);
    return out;
}

GifWriter::GifWriter(int width, int height, std::vector<Rgb> palette)
    : width_(width), height_(height), palette_(std::move(palette)) {
    // Six colours give 3 bits, so the table is padded with black to 8 entries.
    bits_ = 1;
    while ((1u << bits_) < palette_.size() && bits_ < 8) ++bits_;
    palette_.resize(1u << bits_, Rgb{0, 0, 0});
    out_ = "GIF89a";
    Word(width_);
    Word(height_);
    Byte(0x80 | ((bits_ - 1) << 4) | (bits_ - 1));  // global table, colour resolution, size
    Byte(0);
    Byte(0);
    for (const Rgb& c : palette_) {
        Byte(c.r);
        Byte(c.g);
        Byte(c.b);
    }
    // Loop forever.
    Byte(0x21);
    Byte(0xFF);
    Byte(11);
    out_ += "NETSCAPE2.0";
    Byte(3);
    Byte(1);
    Word(0);
    Byte(0);
}

void GifWriter::AddFrame(const std::vector<uint8_t>& pixels, int delay) {
    Byte(0x21);
    Byte(0xF9);
    Byte(4);
    Byte(0);  // no transparency, no disposal
    Word(delay);
    Byte(0);
    Byte(0);
    Byte(0x2C);
    Word(0);
    Word(0);
    Word(width_);
    Word(height_);
    Byte(0);
    // GIF allows no code size below 2, even for a two-colour table.
    const int minCode = bits_ < 2 ? 2 : bits_;
    Byte(minCode);
    out_ += LzwSubBlocks(pixels, minCode);
}

std::string GifWriter::Finish() {
    Byte(0x3B);
    return out_;
}

}  // namespace promo
