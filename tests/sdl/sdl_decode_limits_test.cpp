// SDL_image allocates what a header declares before it reads a pixel: the limits must be checked first.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlClipDecoder.h"
#include "support/GifBytes.h"

namespace tess {
namespace {

using tess::testing::TinyGif;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(SdlDecodeLimits, ASmallClipDecodes) {
    SdlClipDecoder decoder;
    const auto clip = decoder.DecodeBytes(TinyGif(4, 3, 2));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->width, 4);
    EXPECT_EQ(clip->height, 3);
    EXPECT_EQ(clip->frames.size(), 2u);
}

TEST(SdlDecodeLimits, ClipsDeclaringHugeSizesAreRefusedBeforeDecoding) {
    SdlClipDecoder decoder;
    Log::SetQuiet(true);
    const long before = PeakKilobytes();
    // 64 bytes each; decoded first, the first took 12000 x 12000 x 4 bytes of canvas.
    EXPECT_FALSE(decoder.DecodeBytes(TinyGif(12000, 12000)).has_value());
    EXPECT_FALSE(decoder.DecodeBytes(TinyGif(8, 8, 1, 12000, 12000)).has_value());
    EXPECT_FALSE(decoder.DecodeBytes(TinyGif(2048, 2048, 40)).has_value());
    Log::SetQuiet(false);
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "kilobytes of peak memory grew while refusing";
}

}  // namespace
}  // namespace tess
