// Font files found through fontconfig: the game's faces are installed by scripts/install-deps.sh, a
// family that is missing passes to the next, and fontconfig's stand-ins never count as a match.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fonts/FontLookup.h"

namespace tess {
namespace {

TEST(FontLookup, TheGamesFacesAreInstalled) {
    const FontLookup fonts;
    ASSERT_TRUE(fonts.ok());
    const auto display = fonts.Find(DisplayFamilies(), FontWeight::Bold);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->choice, 0u) << "the display face fell back to " << display->family
                                   << "; run scripts/install-deps.sh (fonts-quicksand)";
    EXPECT_EQ(display->family, DisplayFamilies().front());
    EXPECT_TRUE(std::filesystem::is_regular_file(display->file)) << display->file;
    for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
        const auto body = fonts.Find(BodyFamilies(), w);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->family, "DejaVu Sans");
        EXPECT_TRUE(std::filesystem::is_regular_file(body->file)) << body->file;
    }
    EXPECT_NE(fonts.Find(BodyFamilies(), FontWeight::Regular)->file,
              fonts.Find(BodyFamilies(), FontWeight::Bold)->file);
}

TEST(FontLookup, AMissingFamilyPassesToTheNext) {
    const FontLookup fonts;
    const auto found = fonts.Find({"No Such Family 7f3a", "dejavu sans"}, FontWeight::Bold);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->choice, 1u);
    EXPECT_EQ(found->family, "DejaVu Sans");
}

TEST(FontLookup, AStandInIsNotAMatch) {
    // fontconfig answers every question with some font; a list of missing families finds none.
    const FontLookup fonts;
    EXPECT_FALSE(fonts.Find({"No Such Family 7f3a", "Another Missing One"}, FontWeight::Regular));
    EXPECT_FALSE(fonts.Find({}, FontWeight::Regular));
    EXPECT_FALSE(fonts.Find({""}, FontWeight::Regular));
}

}  // namespace
}  // namespace tess
