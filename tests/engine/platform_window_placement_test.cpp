// The remembered window placement: checked against the displays before use, and kept in the store.
#include <gtest/gtest.h>

#include "engine/io/PrefStore.h"
#include "engine/platform/WindowPlacement.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

TEST(WindowPlacement, StoredValuesAreFittedToTheDisplays) {
    // Two displays side by side; the second begins at x 1920, so a stored x of 2000 is only valid
    // while it is connected.
    const std::vector<DisplayArea> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlacement stored;
        std::vector<DisplayArea> displays;
        WindowPlacement want;
    };
    // Size and position are judged apart: a bad position is dropped and the size kept, and an
    // unusable size becomes 0 x 0. An x of -552 with width 600 leaves 600 - 552 = 48 px visible
    // and is kept; -560 leaves 40 and is not. The fullscreen flag passes through unchanged in all
    // rows.
    const Case cases[] = {
        {"kept", {600, 900, 100, 50, false}, two, {600, 900, 100, 50, false}},
        {"on the second display", {600, 900, 2000, 40, true}, two, {600, 900, 2000, 40, true}},
        {"display gone: centred", {600, 900, 2000, 40, false}, {{0, 0, 1920, 1080}}, {600, 900, {}, {}, false}},
        {"title bar above the display", {600, 900, 100, -300, false}, two, {600, 900, {}, {}, false}},
        {"48 px of the top showing", {600, 900, -552, 10, false}, two, {600, 900, -552, 10, false}},
        {"40 px showing", {600, 900, -560, 10, false}, two, {600, 900, {}, {}, false}},
        {"larger than any display", {4000, 3000, 0, 0, false}, two, {1920, 1080, 0, 0, false}},
        {"too small", {20, 30, 10, 10, true}, two, {0, 0, {}, {}, true}},
        {"absurd", {-5, 1 << 30, 10, 10, false}, two, {0, 0, {}, {}, false}},
        {"no position", {600, 900, {}, {}, false}, two, {600, 900, {}, {}, false}},
        {"no display known", {600, 900, 5000, 5000, false}, {}, {600, 900, {}, {}, false}},
    };
    for (const Case& c : cases) {
        const WindowPlacement got = FitPlacement(c.stored, c.displays);
        EXPECT_EQ(got.width, c.want.width) << c.name;
        EXPECT_EQ(got.height, c.want.height) << c.name;
        EXPECT_EQ(got.x, c.want.x) << c.name;
        EXPECT_EQ(got.y, c.want.y) << c.name;
        EXPECT_EQ(got.fullscreen, c.want.fullscreen) << c.name;
    }
}

TEST(WindowPlacement, RoundTripsThroughTheStoreAndWrongTypesReadAsUnknown) {
    tess::testing::TempDir dir;
    {
        // This store is gone before the second one opens the same file, so what is read below can
        // only have come from the disk through Flush.
        PrefStore prefs(dir / "prefs.json");
        SavePlacement(prefs, {640, 960, -20, 35, true});
        ASSERT_TRUE(prefs.Flush());
    }
    PrefStore again(dir / "prefs.json");
    ASSERT_TRUE(again.Load());
    const WindowPlacement p = LoadPlacement(again);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 960);
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 35);
    EXPECT_TRUE(p.fullscreen);

    // The width now has the wrong type and y is missing, while height and x are still stored.
    // Position counts only as a pair: without y, the x of -20 reads as unknown too.
    again.SetString(KEY_WINDOW_WIDTH, "wide");
    again.DeleteKey(KEY_WINDOW_Y);
    const WindowPlacement broken = LoadPlacement(again);
    EXPECT_EQ(broken.width, 0);
    EXPECT_FALSE(broken.x.has_value());
    EXPECT_EQ(FitPlacement(broken, {{0, 0, 1920, 1080}}).height, 0);  // no half-known size either
}

}  // namespace
}  // namespace tess
