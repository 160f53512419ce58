/*
 * Checks that settings files are merged in the order given, later ones winning key by key, and
 * that typed reads fall back to the caller's default. A layer that cannot be used is skipped with
 * a log line, while a missing one is skipped silently. The tests count the captured log lines, so
 * any new message on these paths changes the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::TempDir;
using tess::testing::WriteFile;

class SettingsTest : public tess::testing::QuietLogTest {
protected:
    TempDir dir;
};

TEST_F(SettingsTest, LaterLayersOverrideKeyByKeyAndBadLayersAreSkipped) {
    WriteFile(dir / "shipped.json", R"({"leaderboardUrl": "https://a", "adNetwork": "house",
                                        "ads": {"banner": true, "native": true}, "fps": 60})");
    WriteFile(dir / "user.json", R"({"adNetwork": "scripted", "ads": {"banner": false}})");
    WriteFile(dir / "broken.json", R"({"fps": 30)");
    WriteFile(dir / "array.json", R"([{"fps": 30}])");
    Settings s;
    // Order matters: adNetwork goes from "house" to "scripted". The last two files would set fps
    // to 30, but one is cut off and the other has an array at the top, so 60 stays.
    s.LoadLayers(
        {dir / "shipped.json", dir / "missing.json", dir / "user.json", dir / "broken.json", dir / "array.json"});
    EXPECT_EQ(s.GetString("leaderboardUrl"), "https://a");
    EXPECT_EQ(s.GetString("adNetwork"), "scripted");
    EXPECT_EQ(s.GetInt("fps"), 60);
    // Shallow: the user's "ads" object replaces the shipped one whole.
    ASSERT_NE(s.Raw("ads"), nullptr);
    // "native" is gone because the user's object lacks it; a deep merge would have kept it.
    EXPECT_EQ(*s.Raw("ads"), nlohmann::json({{"banner", false}}));
    EXPECT_EQ(s.Raw("unknown"), nullptr);

    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 2u);  // broken and array; the missing file says nothing
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("array.json"), std::string::npos) << lines[1];
}

TEST_F(SettingsTest, WrongTypesLogOnceAndGiveTheDefault) {
    WriteFile(dir / "s.json", R"({"name": 5, "count": "7", "ratio": "x", "dev": 1, "huge": 1e12,
                                  "big": 3000000000, "ok": 2, "half": 0.5, "on": true, "str": "s"})");
    Settings s;
    s.LoadLayers({dir / "s.json"});
    EXPECT_EQ(s.GetString("name", "def"), "def");
    // Asked twice on purpose: the default comes back again, but the count below allows one line
    // per key.
    EXPECT_EQ(s.GetString("name", "def"), "def");
    EXPECT_EQ(s.GetInt("count", -1), -1);
    EXPECT_EQ(s.GetInt("big", -1), -1);
    EXPECT_EQ(s.GetInt("half", -1), -1);
    EXPECT_DOUBLE_EQ(s.GetDouble("ratio", 1.5), 1.5);
    // The integer 1 is not taken as a boolean here, unlike in PrefStore.
    EXPECT_FALSE(s.GetBool("dev", false));
    EXPECT_EQ(s.GetInt("ok", -1), 2);
    // An integer is accepted where a double is wanted, without a message; the reverse, "half" read
    // as int, is refused.
    EXPECT_DOUBLE_EQ(s.GetDouble("ok", -1), 2.0);
    EXPECT_DOUBLE_EQ(s.GetDouble("huge", -1), 1e12);
    EXPECT_TRUE(s.GetBool("on"));
    EXPECT_EQ(s.GetString("str"), "s");
    // An absent key is normal and logs nothing, so it is not among the six lines below.
    EXPECT_EQ(s.GetString("absent", "d"), "d");
    EXPECT_EQ(Log::TakeCaptured().size(), 6u);  // name, count, big, half, ratio, dev: once each

    // Set replaces the stored 5 with a string, so the earlier type mismatch must not stick to the
    // key.
    s.Set("name", "given");
    EXPECT_EQ(s.GetString("name", "def"), "given");
}

}  // namespace
}  // namespace tess
