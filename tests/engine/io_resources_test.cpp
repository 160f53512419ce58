/*
 * Checks lookup, text loading and listing of resources over two root folders, where the first root
 * hides files of the same name in the second. The fixture writes both trees plus one file beside
 * them that no name may reach. Names are relative, use forward slashes and may leave out the
 * extension, which the caller or LoadText supplies.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::TempDir;
using tess::testing::WriteFile;

// Two roots as in the game: real files first, generated ones second.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        WriteFile(dir / "src/Sounds/move.wav", "real move");
        WriteFile(dir / "gen/Sounds/move.wav", "generated move");
        WriteFile(dir / "gen/Sounds/clear.wav", "generated clear");
        WriteFile(dir / "gen/Sounds/clear.ogg", "generated clear ogg");
        WriteFile(dir / "gen/Sounds/readme.md", "not a sound");
        WriteFile(dir / "gen/Sounds/ui/tap.wav", "tap");
        WriteFile(dir / "src/Help/help_start_0.json", R"({"board": 0})");
        WriteFile(dir / "src/cross/data.txt", "cross list");
        WriteFile(dir / "src/plain", "plain text");
        // Sits one level above both roots, so "../secret.txt" would open it if names were simply
        // joined to a root.
        WriteFile(dir / "secret.txt", "outside the roots");
    }
    void TearDown() override { Log::SetQuiet(false); }

    TempDir dir;
    // Declared after dir because its initializer uses dir. It is built before SetUp writes the
    // files, so the roots cannot be scanned once in the constructor.
    Resources res{{dir / "src", dir / "gen"}};
};

TEST_F(ResourcesTest, FindSearchesRootsInOrder) {
    EXPECT_EQ(res.Find("Sounds/move", {".wav"}), dir / "src/Sounds/move.wav");
    // An extension may be given with or without its dot, and the order given decides: clear.ogg is
    // taken although clear.wav exists too.
    EXPECT_EQ(res.Find("Sounds/clear", {"ogg", ".wav"}), dir / "gen/Sounds/clear.ogg");
    EXPECT_EQ(res.Find("Sounds/clear", {".mp3"}), std::nullopt);
    EXPECT_EQ(res.Find("Sounds", {}), std::nullopt);  // folders are not resources
    EXPECT_EQ(res.Find("plain", {}), dir / "src/plain");
}

TEST_F(ResourcesTest, LoadTextTriesAsGivenThenJsonThenTxt) {
    EXPECT_EQ(res.LoadText("plain"), "plain text");
    EXPECT_EQ(res.LoadText("Help/help_start_0"), R"({"board": 0})");
    EXPECT_EQ(res.LoadText("Help/help_start_0.json"), R"({"board": 0})");
    EXPECT_EQ(res.LoadText("cross/data"), "cross list");
    EXPECT_EQ(res.LoadText("Help/help_start_9"), std::nullopt);
}

TEST_F(ResourcesTest, ListIsSortedAndMergedAcrossRoots) {
    // Names come without extension and with their subfolder, as in "ui/tap". "move" is in both
    // roots but listed once, and readme.md is filtered out.
    EXPECT_EQ(res.List("Sounds", {".wav"}), (std::vector<std::string>{"clear", "move", "ui/tap"}));
    // "clear" now matches as .wav and as .ogg and must still appear once.
    EXPECT_EQ(res.List("Sounds", {".wav", ".ogg"}), (std::vector<std::string>{"clear", "move", "ui/tap"}));
    // An empty extension list means no filter here, whereas in Find it means the name exactly as
    // given.
    EXPECT_EQ(res.List("Help", {}), std::vector<std::string>{"help_start_0"});
    EXPECT_TRUE(res.List("Nothing", {".wav"}).empty());
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootsAreRefused) {
    // "Sounds/../../secret" starts inside a root and climbs out, so looking at the first part
    // alone would miss it. The last name does the same with backslashes.
    const char* bad[] = {"../secret.txt",         "../secret", "Sounds/../../secret", "..", "/etc/passwd",
                         "Sounds\\..\\..\\secret"};
    for (const char* name : bad) {
        // The empty extension and ".txt" let both "../secret.txt" and "../secret" hit the real
        // file, so a missing refusal would show.
        EXPECT_EQ(res.Find(name, {"", ".txt"}), std::nullopt) << name;
        EXPECT_EQ(res.LoadText(name), std::nullopt) << name;
    }
    EXPECT_TRUE(res.List("..", {}).empty());
    EXPECT_TRUE(res.List("/", {}).empty());
    EXPECT_EQ(res.Find("Sounds/..move", {".wav"}), std::nullopt);  // a name merely containing dots is fine...
    EXPECT_TRUE(IsSafeResourceName("Sounds/..move"));              // ...and simply absent here
}

}  // namespace
}  // namespace tess
