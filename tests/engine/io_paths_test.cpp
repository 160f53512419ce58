/*
 * Checks how the data and cache folders are chosen from environment values and an optional
 * override, and that choosing them also creates them. The values are handed in directly, so the
 * process environment is neither read nor changed. What the tests do touch, the working directory
 * and the log's modes, is process-wide and is put back before the expectations run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::TempDir;

TEST(IoPaths, FoldersFollowXdgHomeOrTheOverride) {
    TempDir dir;
    const std::string root = dir.Path().string();
    struct Case {
        const char* name;
        Paths::Environment env;
        std::optional<std::filesystem::path> overrideDir;
        std::string data;
        std::string cache;
    };
    // Each env lists the data value, the cache value and home. With an override the cache moves
    // inside it, as "custom/cache", and the XDG values no longer count. A relative XDG value is
    // treated as if it were unset, so the second and third rows expect the same folders.
    const Case cases[] = {
        {"xdg set",
         {root + "/xdata", root + "/xcache", root + "/home"},
         std::nullopt,
         root + "/xdata/tessaroo",
         root + "/xcache/tessaroo"},
        {"xdg unset",
         {"", "", root + "/home"},
         std::nullopt,
         root + "/home/.local/share/tessaroo",
         root + "/home/.cache/tessaroo"},
        {"relative xdg ignored",
         {"rel/data", "rel/cache", root + "/home"},
         std::nullopt,
         root + "/home/.local/share/tessaroo",
         root + "/home/.cache/tessaroo"},
        {"override wins",
         {root + "/xdata", root + "/xcache", root + "/home"},
         dir.Path() / "custom",
         root + "/custom",
         root + "/custom/cache"},
    };
    for (const auto& c : cases) {
        Paths paths = Paths::FromValues(c.env, c.overrideDir);
        EXPECT_EQ(paths.DataDir(), std::filesystem::path(c.data)) << c.name;
        EXPECT_EQ(paths.CacheDir(), std::filesystem::path(c.cache)) << c.name;
        // The row did not create these folders itself, so their presence shows that FromValues
        // makes them, missing parents included.
        EXPECT_TRUE(std::filesystem::is_directory(paths.DataDir())) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(paths.CacheDir())) << c.name;
    }
}

TEST(IoPaths, RelativeOverrideBecomesAbsolute) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The relative path must be resolved while this working directory is in force. The old one is
    // restored before the checks, so a path kept relative would fail them.
    std::filesystem::current_path(dir.Path());
    Paths paths = Paths::FromValues({}, std::filesystem::path("rel"));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(paths.DataDir(), dir.Path() / "rel");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "rel" / "cache"));
}

TEST(IoPaths, UncreatableFolderIsLoggedNotFatal) {
    TempDir dir;
    tess::testing::WriteFile(dir / "file", "x");
    Log::SetQuiet(true);
    Log::SetCapture(true);
    // Drops lines captured earlier, so that lines[0] below can only come from FromValues.
    Log::TakeCaptured();
    Paths paths = Paths::FromValues({}, dir / "file" / "data");  // a file stands where a folder should
    auto lines = Log::TakeCaptured();
    Log::SetCapture(false);
    Log::SetQuiet(false);
    // The chosen path is still reported when it could not be created; later file access under it
    // has to cope with that.
    EXPECT_EQ(paths.DataDir(), dir / "file" / "data");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("cannot create folder"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace tess
