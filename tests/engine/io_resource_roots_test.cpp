/*
 * Checks where the program looks for its resources and in what order the folders it finds take
 * effect. LocateResources turns an explicit option, an overlay path and the program's folder into
 * a list of roots, highest priority first, plus an error or warnings. Resources uses that list for
 * files and SettingsLayers uses it for settings, so one test sends a single location through both
 * to show that they agree.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/io/ResourceRoots.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using tess::testing::TempDir;
using tess::testing::WriteFile;

class ResourceRootsTest : public tess::testing::QuietLogTest {
protected:
    // A resource folder is a folder with its settings.json.
    fs::path MakeResourceDir(const std::string& rel, const std::string& settings = "{}") {
        // The parent folders come into being with the file. Without settings.json the folder would
        // not be accepted as a resource folder.
        WriteFile(dir / rel / "settings.json", settings);
        return dir / rel;
    }
    TempDir dir;
};

TEST_F(ResourceRootsTest, TheFolderBesideTheProgramIsFound) {
    struct Case {
        const char* name;
        std::vector<std::string> present;  // resource folders that exist
        std::string expected;              // "" when none is found
    };
    // Both candidates are found relative to the parent of the program's folder: for "prefix/bin"
    // they are "prefix/share/tessaroo" first, then "prefix/Resources".
    const Case cases[] = {
        {"installed prefix", {"prefix/share/tessaroo"}, "prefix/share/tessaroo"},
        {"build tree", {"prefix/Resources"}, "prefix/Resources"},
        {"installed wins over a build folder", {"prefix/Resources", "prefix/share/tessaroo"}, "prefix/share/tessaroo"},
        {"nothing there", {}, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each row, since resource folders left by an earlier row would be found
        // again.
        TempDir root;
        for (const std::string& p : c.present) WriteFile(root / p / "settings.json", "{}");
        fs::create_directories(root / "prefix/bin");
        // A folder without settings.json is not ours.
        fs::create_directories(root / "prefix/share/other");
        // The three values are the option, the overlay and the program's folder; an empty overlay
        // string means that none is set.
        const ResourceLocation loc = LocateResources({std::nullopt, "", root / "prefix/bin"});
        if (c.expected.empty()) {
            EXPECT_FALSE(loc.ok()) << c.name;
            EXPECT_TRUE(loc.roots.empty()) << c.name;
            // The error has to help the user: it names a place that was tried and the option that
            // overrides it.
            EXPECT_NE(loc.error.find((root / "prefix/share/tessaroo").string()), std::string::npos) << loc.error;
            EXPECT_NE(loc.error.find("--resources"), std::string::npos) << loc.error;
        } else {
            ASSERT_TRUE(loc.ok()) << c.name << ": " << loc.error;
            EXPECT_EQ(loc.roots, std::vector<fs::path>{root / c.expected}) << c.name;
        }
    }
}

TEST_F(ResourceRootsTest, OptionReplacesTheDefaultAndTheOverlayGoesFirst) {
    const fs::path shipped = MakeResourceDir("prefix/share/tessaroo");
    const fs::path chosen = MakeResourceDir("chosen");
    const fs::path overlay = dir / "overlay";
    fs::create_directories(overlay);  // an overlay may hold only the files it changes
    const fs::path bin = dir / "prefix/bin";

    // The chosen folder takes the place of the shipped one, which exists but is not kept as a
    // fallback. An overlay, by contrast, is added in front of whichever base applies.
    EXPECT_EQ(LocateResources({chosen, "", bin}).roots, std::vector<fs::path>{chosen});
    EXPECT_EQ(LocateResources({std::nullopt, overlay.string(), bin}).roots, (std::vector<fs::path>{overlay, shipped}));
    EXPECT_EQ(LocateResources({chosen, overlay.string(), bin}).roots, (std::vector<fs::path>{overlay, chosen}));

    // A wrong option is an error even though the shipped folder and the overlay both exist;
    // falling back would hide the mistake.
    const ResourceLocation missingOption = LocateResources({dir / "nowhere", overlay.string(), bin});
    EXPECT_FALSE(missingOption.ok());
    EXPECT_NE(missingOption.error.find("nowhere"), std::string::npos);

    // A missing overlay costs only a warning and is dropped from the roots, because the base
    // folder is complete without it.
    const ResourceLocation missingOverlay = LocateResources({std::nullopt, (dir / "gone").string(), bin});
    ASSERT_TRUE(missingOverlay.ok());
    EXPECT_EQ(missingOverlay.roots, std::vector<fs::path>{shipped});
    ASSERT_EQ(missingOverlay.warnings.size(), 1u);
    EXPECT_NE(missingOverlay.warnings[0].find("TESSAROO_RESOURCES"), std::string::npos);
}

// The overlay wins for files and for settings alike; the data folder and --settings still win over both.
TEST_F(ResourceRootsTest, OverlayWinsForFilesAndSettingsAlike) {
    // Each key is decided at a different layer: policyUrl goes from "shipped" to "overlay",
    // adNetwork from "house" through "none" to "scripted", and a from 1 to 3.
    const fs::path shipped =
        MakeResourceDir("share/tessaroo", R"({"policyUrl": "shipped", "adNetwork": "house", "a": 1})");
    WriteFile(shipped / "Help/help_start_0.json", "shipped board");
    WriteFile(shipped / "cross/data.json", "shipped list");
    const fs::path overlay = MakeResourceDir("overlay", R"({"policyUrl": "overlay", "adNetwork": "none"})");
    WriteFile(overlay / "Help/help_start_0.json", "overlay board");
    WriteFile(dir / "data/settings.json", R"({"adNetwork": "scripted"})");
    WriteFile(dir / "extra.json", R"({"a": 3})");

    // "bin" is never created; its path is enough to reach "share/tessaroo" beside it.
    const ResourceLocation loc = LocateResources({std::nullopt, overlay.string(), dir / "bin"});
    ASSERT_TRUE(loc.ok()) << loc.error;
    Resources res(loc.roots);
    EXPECT_EQ(res.LoadText("Help/help_start_0"), "overlay board");
    // The overlay has no such file, so the search goes on to the shipped root; the overlay hides
    // single files, not whole folders.
    EXPECT_EQ(res.LoadText("cross/data"), "shipped list");

    Settings settings;
    // Roots list the strongest first, but LoadLayers lets later layers win. SettingsLayers
    // therefore has to reverse the roots before it adds the data folder's settings and the extra
    // file.
    settings.LoadLayers(SettingsLayers(loc, dir / "data", dir / "extra.json"));
    EXPECT_EQ(settings.GetString("policyUrl"), "overlay");
    EXPECT_EQ(settings.GetString("adNetwork"), "scripted");
    EXPECT_EQ(settings.GetInt("a"), 3);
}

TEST_F(ResourceRootsTest, ExecutableDirIsTheRunningBinarysFolder) {
    // The argument names no real path, yet the result must be absolute and contain the running
    // test binary.
    const fs::path here = ExecutableDir("ignored");
    EXPECT_TRUE(here.is_absolute());
    EXPECT_TRUE(fs::exists(here / fs::path(::program_invocation_short_name))) << here;
}

}  // namespace
}  // namespace tess
