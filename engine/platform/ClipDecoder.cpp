/*
 * Walks the block structure of a GIF held in memory and turns its declared size and delays into a
 * clip of flat grey frames. The bytes come from a file or straight from the caller and go through
 * ReadGifLayout, which checks sizes and totals during the walk, so pixel buffers are made only for
 * a layout that passed. The reader underneath notes a read past the end in a flag that stays set,
 * which lets the walk read several fields and test once.
 */
#include "engine/platform/ClipDecoder.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace tess {

namespace {

constexpr uint8_t kGrey = 128;

// Little-endian cursor over bytes it does not own. A read past the end yields 0 and sets fail_,
// which is not cleared again, so a 0 counts as data only while Failed() is false.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    int U8() { return Has(1) ? static_cast<uint8_t>(b_[pos_++]) : (fail_ = true, 0); }
    // Two statements fix the order of the reads, low byte first: 0x40 then 0x01 gives 0x0140, or
    // 320.
    int U16() {
        const int lo = U8();
        return lo | (U8() << 8);
    }
    void Skip(size_t n) {
        if (!Has(n)) {
            fail_ = true;
            // Moving to the end makes later reads fail too, instead of resuming inside a block.
            pos_ = b_.size();
            return;
        }
        pos_ += n;
    }
    // Data sub-blocks up to and including the zero-length terminator.
    void SkipSubBlocks() {
        while (!fail_) {
            // Past the end this gives 0, so cut-off data leaves the loop as a terminator would;
            // callers tell the two apart with Failed().
            const int len = U8();
            if (len == 0) return;
            Skip(static_cast<size_t>(len));
        }
    }
    bool Failed() const { return fail_; }

private:
    std::string_view b_;
    size_t pos_ = 0;
    bool fail_ = false;
};

// Bit 7 says a table is present and the low three bits give its size: 0x80 means 2 colours, 6
// bytes; 0x87 means 256 colours, 768 bytes.
size_t ColorTableBytes(int packed) { return (packed & 0x80) ? 3u * (1u << ((packed & 7) + 1)) : 0u; }

}  // namespace

double GifDelaySeconds(int hundredths) { return hundredths <= 1 ? 0.1 : hundredths / 100.0; }

std::optional<Clip> ClipDecoder::DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("clip: cannot open " + file.string());
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The virtual call gets a view of the local string, valid only until this function returns.
    return DecodeBytes(bytes);
}

std::optional<GifLayout> ReadGifLayout(std::string_view bytes, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<GifLayout> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Signature and screen descriptor take 6 + 7 bytes, so the fixed header reads below cannot run
    // out.
    if (bytes.size() < 13 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a"))
        return refuse("not a GIF picture");
    Reader r(bytes);
    r.Skip(6);
    GifLayout layout;
    layout.width = r.U16();
    layout.height = r.U16();
    const int packed = r.U8();
    // Background colour index and pixel aspect ratio.
    r.Skip(2);
    r.Skip(ColorTableBytes(packed));
    if (layout.width <= 0 || layout.height <= 0 || layout.width > ClipDecoder::kMaxSide ||
        layout.height > ClipDecoder::kMaxSide)
        return refuse("GIF size out of range");
    const size_t framePixels = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height);

    // A control block's delay applies to the image after it, so it is held here and cleared once a
    // frame has used it.
    int pendingDelay = 0;
    while (!r.Failed()) {
        const int block = r.U8();
        // Without this test the 0 of a failed read would be reported as a damaged block, not as an
        // early end.
        if (r.Failed()) break;
        if (block == 0x3B) break;  // trailer
        if (block == 0x21) {
            const int label = r.U8();
            if (label == 0xF9) {
                const int size = r.U8();
                if (size != 4) return refuse("damaged GIF control block");
                r.Skip(1);
                pendingDelay = r.U16();
                r.Skip(1);
                r.SkipSubBlocks();
            } else {
                r.SkipSubBlocks();
            }
            continue;
        }
        if (block == 0x2C) {
            r.Skip(4);  // left, top
            // A decoder allocates each frame at its own declared size, so that is bounded too.
            const int w = r.U16();
            const int h = r.U16();
            if (w > ClipDecoder::kMaxSide || h > ClipDecoder::kMaxSide) return refuse("GIF frame size out of range");
            const int imagePacked = r.U8();
            r.Skip(ColorTableBytes(imagePacked));
            r.Skip(1);  // LZW code size
            r.SkipSubBlocks();
            // Tested before the frame is counted, so a picture cut off inside its data adds no
            // delay.
            if (r.Failed()) break;
            // Each frame counts at full canvas size, whatever its own rectangle: at 2048 x 2048
            // two frames reach kMaxPixels exactly and a third is refused.
            if (layout.delays.size() >= ClipDecoder::kMaxFrames ||
                (layout.delays.size() + 1) * framePixels > ClipDecoder::kMaxPixels)
                return refuse("GIF has too many frames");
            layout.delays.push_back(GifDelaySeconds(pendingDelay));
            pendingDelay = 0;
            continue;
        }
        return refuse("damaged GIF block");
    }
    if (r.Failed()) return refuse("GIF ends early");
    if (layout.delays.empty()) return refuse("GIF has no frame");
    return layout;
}

std::optional<Clip> GifStructureDecoder::DecodeBytes(std::string_view bytes) {
    std::string why;
    const std::optional<GifLayout> layout = ReadGifLayout(bytes, &why);
    if (!layout) {
        Log::Error("clip: " + why);
        return std::nullopt;
    }
    Clip clip;
    clip.width = layout->width;
    clip.height = layout->height;
    const size_t framePixels = static_cast<size_t>(clip.width) * static_cast<size_t>(clip.height);
    for (double delay : layout->delays) {
        ClipFrame frame;
        frame.rgba.assign(framePixels * 4, kGrey);
        // Every fourth byte is alpha, set to opaque.
        for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
        frame.delay = delay;
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

}  // namespace tess
