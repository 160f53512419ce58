// Pictures and clips are measured against their limits from their headers, before anything is decoded.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/platform/ClipDecoder.h"
#include "engine/platform/PngInfo.h"
#include "io_temp_dir.h"
#include "support/GifBytes.h"

namespace tess {
namespace {

using tess::testing::TinyGif;

// One row of the table. The refusal is only searched for within the message, so the wording around
// it may change.
struct GifCase {
    const char* name;
    std::string bytes;
    const char* refusal;  // nullptr: accepted
};

TEST(DecodeLimits, GifLayoutIsCheckedAgainstEveryLimit) {
    const int side = ClipDecoder::kMaxSide;
    // The limits are tested apart from each other: 2048 x 2048 with three frames is 12,582,912
    // pixels and is refused although its sides and its frame count are small. The frame of 30000 x
    // 30000 sits on a 4 x 4 screen, so checking the screen alone would let it pass.
    const GifCase cases[] = {
        {"small", TinyGif(4, 3, 2), nullptr},
        {"at the side limit", TinyGif(side, 16), nullptr},
        {"screen too wide", TinyGif(30000, 30000), "GIF size out of range"},
        {"screen one past the limit", TinyGif(side + 1, 1), "GIF size out of range"},
        {"a frame larger than its screen", TinyGif(4, 4, 1, 30000, 30000), "GIF frame size out of range"},
        {"too many frames", TinyGif(1, 1, static_cast<int>(ClipDecoder::kMaxFrames) + 1), "too many frames"},
        {"too many pixels", TinyGif(2048, 2048, 3), "too many frames"},
        {"no frame", TinyGif(4, 4, 0), "no frame"},
        {"cut short", TinyGif(4, 4, 1).substr(0, 30), "ends early"},
        {"not a GIF", "\x89PNG\r\n\x1a\n0000000000000", "not a GIF"},
    };
    for (const GifCase& c : cases) {
        std::string why;
        const auto layout = ReadGifLayout(c.bytes, &why);
        if (!c.refusal) {
            ASSERT_TRUE(layout.has_value()) << c.name << ": " << why;
            continue;
        }
        EXPECT_FALSE(layout.has_value()) << c.name;
        EXPECT_NE(why.find(c.refusal), std::string::npos) << c.name << ": " << why;
    }
    // The reason is optional: a null pointer is passed where the caller does not want it.
    const auto small = ReadGifLayout(TinyGif(4, 3, 2), nullptr);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 4);
    EXPECT_EQ(small->height, 3);
    ASSERT_EQ(small->delays.size(), 2u);
    EXPECT_DOUBLE_EQ(small->delays[0], 0.05);
}

// Only the signature and the IHDR size matter before decoding; the rest may be anything.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The length of 16 is needed because the text holds NUL bytes: 8 of signature, 4 of chunk
    // length, 4 of chunk type.
    std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, width before height: 1200 becomes 00 00 04
    // B0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    return png + std::string(20, '\0');
}

TEST(DecodeLimits, PicturesDeclaringTooManyPixelsAreRefused) {
    tess::testing::TempDir dir;
    NullRenderBackend screen(720, 1280);
    Log::SetQuiet(true);
    // Side and area are limited separately: 8193 x 1 fails on its side alone, while 8192 x 8192
    // has allowed sides but 67,108,864 pixels. 8192 x 2048, with 16,777,216, still loads.
    struct Case {
        uint32_t w, h;
        bool loads;
    } cases[] = {{1200, 1400, true}, {8192, 2048, true}, {30000, 30000, false}, {8193, 1, false}, {8192, 8192, false}};
    for (const Case& c : cases) {
        const auto file = dir / ("p" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        tess::testing::WriteFile(file, PngHeader(c.w, c.h));
        EXPECT_EQ(screen.LoadTexture(file) != 0, c.loads) << c.w << " x " << c.h;
        // The check on the header must give the same verdict as the backend that loads the file.
        EXPECT_EQ(ImageSizeAllowed(ReadPngSize(file)), c.loads) << c.w << " x " << c.h;
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace tess
