/*
 * Checks which addresses the platform agrees to open and that clipboard text comes back unchanged.
 * The address table calls only the static check, while the refusal and clipboard tests go through
 * a platform object.
 */
#include <gtest/gtest.h>

#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

TEST(SdlPlatform, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // Scheme case doesn't matter, but a web address needs a host, so three slashes in a row fail.
    // A space or line break anywhere refuses the address.
    const Case cases[] = {
        {"https://example.org/leaderboard", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"mailto:", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlPlatform::IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(SdlPlatform, RefusedAddressIsNotOpened) {
    SdlPlatform platform;
    EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
}

TEST(SdlPlatform, ClipboardRoundTrip) {
    SdlWindowOptions options;
    options.software = true;
    options.hidden = true;
    std::string error;
    // SDL's clipboard needs its video subsystem running, so the window is held until the test
    // ends.
    auto window = SdlWindow::Open(options, &error);
    ASSERT_TRUE(window) << error;
    SdlPlatform platform;
    ASSERT_TRUE(platform.SetClipboardText("Tessaroo 1234 \xE2\x98\x85"));
    EXPECT_EQ(platform.ClipboardText(), "Tessaroo 1234 \xE2\x98\x85");
}

}  // namespace
}  // namespace tess
