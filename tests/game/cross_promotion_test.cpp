// Cross promotion: the choice as a table (this app, installed and last shown skipped; none left hides
// the panel), a broken, an empty and an unusable list, a missing clip, the switch, the clip's progress,
// the store link, a web clip; and the headless GIF reader.
#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "AdController/CrossProm/Scripts/CrossPromotionScript.h"
#include "GameTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"

namespace {

// Runs the cross promotion panel against product lists made up in the test and checks what it
// shows, stores and logs. Product builds one usable list entry, Panel wires a script to a small
// canvas and feeds it the list through readList, and Drop removes that canvas before the next row.
// The preference FLAG_CROSS_LAST_ID and the captured log outlive a panel, so tests that loop over
// rows reset or drain them between panels. The last tests call the list parser and the GIF decoder
// directly, without a panel.
nlohmann::json Product(const std::string& id, const std::string& clip = "cross/planet_hop") {
    return {{"ProductName", "Game " + id},
            {"StoreId", id},
            {"StoreUrl", "https://store.tessaroo.example/store/apps/details?id=" + id},
            {"GifUrl", clip},
            {"Priority", 1}};
}

class CrossPromotionTest : public GameTestFixture {
protected:
    CrossPromotionTest() {
        // Capturing is switched on and then drained, so lines logged before the test body are not
        // counted.
        tess::Log::SetCapture(true);
        tess::Log::TakeCaptured();
    }
    ~CrossPromotionTest() override { tess::Log::SetCapture(false); }

    // A panel reading `list` as its product list; started and given time for its clip.
    CrossPromotionScript& Panel(std::optional<std::string> list) {
        tess::Node& canvas = World().CreateNode("Canvas");
        canvas.AddComponent<tess::Canvas>();
        tess::Node& panel = canvas.CreateChild("CrossPanel");
        auto& cross = panel.AddComponent<CrossPromotionScript>();
        // The parts are wired after AddComponent but before the first Step; the list is read once
        // frames run, so the script finds them all set.
        cross.parentGroup = &panel.AddComponent<tess::CanvasGroup>();
        cross.parentButton = &panel.AddComponent<tess::Button>();
        cross.productName = &canvas.CreateChild("Name").AddComponent<tess::Text>();
        cross.play = &canvas.CreateChild("Play").AddComponent<tess::Button>();
        cross.img = &canvas.CreateChild("Video").AddComponent<tess::RawImage>();
        cross.progress = &canvas.CreateChild("Progress").AddComponent<tess::Slider>();
        // The list is captured by value because the script calls this after Panel's argument is
        // gone. An empty optional stands for a list that could not be read, and reads counts the
        // calls.
        cross.readList = [this, list](tess::Engine&) {
            ++reads;
            return list;
        };
        canvasNode = &canvas;
        Step(3);
        return cross;
    }
    // Destroys the canvas of the latest Panel call and steps a frame so the removal is done before
    // another panel is built. The pointer is not cleared, so call it once per Panel.
    void Drop() {
        World().Destroy(canvasNode);
        Step(1);
    }
    // Counts lines, not occurrences, and empties the capture buffer: a second call sees only what
    // was logged since. A test that needs two facts about the same lines has to take them in one
    // pass.
    int LinesWith(const std::string& text) {
        int n = 0;
        for (const auto& l : tess::Log::TakeCaptured()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The default tells a key that was never written from one that holds an empty string.
    std::string LastId() { return E().systemPrefs().GetString("FLAG_CROSS_LAST_ID", "<none>"); }

    tess::Node* canvasNode = nullptr;
    int reads = 0;
};

TEST_F(CrossPromotionTest, TheChoiceSkipsThisAppInstalledAppsAndTheLastShown) {
    // Taken from the settings, so the rows follow the application id in use.
    const std::string own = E().settings().GetString("applicationId");
    struct Row {
        const char* name;
        std::vector<std::string> ids;
        std::vector<std::string> installed;
        std::string last;
        std::string shown;  // empty: the panel stays hidden
    };
    // In "all skipped" one id is this app, one is installed and one was shown last, which leaves
    // nothing. The last row holds a single product that is both this app and the last shown, yet
    // it appears: a list of one passes by the filters.
    const Row rows[] = {
        {"own id skipped", {own, "com.x.a"}, {}, "", "com.x.a"},
        {"installed skipped", {"com.x.a", "com.x.b"}, {"com.x.a"}, "", "com.x.b"},
        {"last shown skipped", {"com.x.a", "com.x.b"}, {}, "com.x.a", "com.x.b"},
        {"all skipped", {own, "com.x.a", "com.x.b"}, {"com.x.a"}, "com.x.b", ""},
        {"one product is shown whatever it is", {own}, {}, own, own},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& id : row.ids) list.push_back(Product(id));
        E().settings().Set("installedPackages", row.installed);
        if (row.last.empty())
            E().systemPrefs().DeleteKey("FLAG_CROSS_LAST_ID");
        else
            E().systemPrefs().SetString("FLAG_CROSS_LAST_ID", row.last);
        // Every seed of the draw comes to the same product.
        for (int trial = 0; trial < 4; ++trial) {
            CrossPromotionScript& cross = Panel(list.dump());
            if (row.shown.empty()) {
                EXPECT_EQ(cross.Chosen(), nullptr);
                EXPECT_FALSE(cross.IsShown());
                EXPECT_EQ(LinesWith("no product can be shown"), 1);
            } else {
                ASSERT_NE(cross.Chosen(), nullptr);
                EXPECT_EQ(cross.Chosen()->StoreId, row.shown);
                EXPECT_TRUE(cross.IsShown());
                // Showing a product stores its id. In the first row that would make the next trial
                // skip com.x.a as well and leave nothing to show, hence the restore below.
                EXPECT_EQ(LastId(), row.shown);
                // Restore the row's "last shown" for the next trial.
                if (row.last.empty())
                    E().systemPrefs().DeleteKey("FLAG_CROSS_LAST_ID");
                else
                    E().systemPrefs().SetString("FLAG_CROSS_LAST_ID", row.last);
            }
            Drop();
        }
    }
}

TEST_F(CrossPromotionTest, BadListsLeaveThePanelHiddenWithOneLogLine) {
    struct Row {
        const char* name;
        std::optional<std::string> text;
        const char* line;
    };
    // A failed read and an empty text end in the same message, while text that parses but is no
    // array counts as unreadable. In the last row the first entry lacks its id and addresses, the
    // second is no object, and the third is complete but its store address is a file: one.
    const Row rows[] = {
        {"missing", std::nullopt, "no product list"},
        {"empty text", "", "no product list"},
        {"not JSON", "{\"ProductName\": ", "cannot be read"},
        {"not an array", "{\"ProductName\": \"x\"}", "cannot be read"},
        {"empty array", "[]", "no usable product"},
        {"no usable product",
         R"([{"ProductName": "x"}, 7, {"StoreId": "a", "StoreUrl": "file:///etc", "GifUrl": "c", "ProductName": "y"}])",
         "no usable product"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CrossPromotionScript& cross = Panel(row.text);
        EXPECT_FALSE(cross.IsShown());
        EXPECT_EQ(cross.Chosen(), nullptr);
        EXPECT_EQ(LinesWith(row.line), 1);
        // A list that shows nothing must not disturb the memory of the last product.
        EXPECT_EQ(LastId(), "<none>");
        Drop();
    }
}

// The id is stored only when the product really appears, so a clip that fails to load does not
// make the next choice skip it.
TEST_F(CrossPromotionTest, AMissingClipLeavesThePanelHiddenAndTheProductUnremembered) {
    CrossPromotionScript& cross = Panel(nlohmann::json::array({Product("com.x.a", "cross/no_such_clip")}).dump());
    Seconds(1);
    EXPECT_FALSE(cross.IsShown());
    EXPECT_EQ(LastId(), "<none>");
    EXPECT_EQ(LinesWith("is missing"), 1);
}

TEST_F(CrossPromotionTest, ALongListIsLoggedAsAShortSummary) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 2400; ++i) {
        nlohmann::json p = Product("com.x." + std::to_string(i));
        // The first name is far longer than the rest, to check that the summary stays short even
        // when it names that product.
        p["ProductName"] = std::string(i == 0 ? 200 : 10, 'n');
        // Padding: 2400 entries of 200 characters add 480,000 bytes, which brings the text between
        // the two bounds asserted below.
        p["AppStoreUrl"] = std::string(200, 'u');
        list.push_back(std::move(p));
    }
    const std::string text = list.dump();
    ASSERT_GT(text.size(), 800u * 1024);
    ASSERT_LT(text.size(), 1u << 20) << "lists are read up to 1 MiB";
    Panel(text);
    size_t longest = 0;
    std::string summary;
    // Walks the lines once instead of using LinesWith, which would discard them before their
    // length could be measured.
    for (const auto& l : tess::Log::TakeCaptured()) {
        longest = std::max(longest, l.size());
        if (l.find("ProductList: ") != std::string::npos) summary = l;
    }
    EXPECT_LT(longest, 1000u);
    EXPECT_NE(summary.find("2400 products (0 skipped, " + std::to_string(text.size()) + " bytes)"), std::string::npos)
        << summary;
    // 2400 - 2395 = 5, so five products are named and the others only counted.
    EXPECT_NE(summary.find("and 2395 more"), std::string::npos) << summary;
}

// The switch is tested before the list is fetched: reads stays 0, so it is not merely the panel
// that is hidden.
TEST_F(CrossPromotionTest, SwitchedOffNothingIsRead) {
    E().systemPrefs().SetInt("FLAG_CROSS", 0);
    CrossPromotionScript& cross = Panel(nlohmann::json::array({Product("com.x.a")}).dump());
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(cross.IsShown());
}

// readList is left alone here, so the script takes its default source, and productName stays
// unset.
TEST_F(CrossPromotionTest, TheShippedListShowsAMovingClipAndTapsOpenTheStore) {
    tess::Node& canvas = World().CreateNode("Canvas");
    canvas.AddComponent<tess::Canvas>();
    auto& cross = canvas.AddComponent<CrossPromotionScript>();
    cross.parentGroup = &canvas.AddComponent<tess::CanvasGroup>();
    cross.parentButton = &canvas.CreateChild("Whole").AddComponent<tess::Button>();
    cross.play = &canvas.CreateChild("Play").AddComponent<tess::Button>();
    cross.img = &canvas.CreateChild("Video").AddComponent<tess::RawImage>();
    cross.progress = &canvas.CreateChild("Progress").AddComponent<tess::Slider>();
    Step(3);
    ASSERT_TRUE(cross.IsShown());
    ASSERT_NE(cross.Chosen(), nullptr);
    EXPECT_NE(cross.img->texture, 0u);
    EXPECT_FLOAT_EQ(cross.progress->maxValue, 24.0f);  // the shipped clips have 24 frames
    const int64_t before = cross.player->frame();
    // The wait has to end before the clip loops, or the frame number could fall back below the
    // earlier one.
    Seconds(0.5);
    EXPECT_GT(cross.player->frame(), before);
    EXPECT_FLOAT_EQ(cross.progress->Value(), static_cast<float>(cross.player->frame()));
    Seconds(3);  // past the clip's end: it loops
    EXPECT_TRUE(cross.player->IsPlaying());

    // Both buttons lead to the same address, and each click opens it once.
    cross.play->Click();
    cross.parentButton->Click();
    ASSERT_EQ(platform->opened.size(), 2u);
    EXPECT_EQ(platform->opened[0], cross.Chosen()->StoreUrl);
    EXPECT_EQ(platform->opened[1], cross.Chosen()->StoreUrl);
}

TEST_F(CrossPromotionTest, AWebClipIsFetchedAndAnyFailureIsUnavailable) {
    std::ifstream in(std::filesystem::path(TESS_SOURCE_RESOURCES) / "cross" / "pebble_stack.gif", std::ios::binary);
    const std::string gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops here if the file was not found, since an empty body would make the first row fail for
    // the wrong reason.
    ASSERT_FALSE(gif.empty());
    http->Respond("https://clips.example/ok.gif", {200, gif, ""});
    http->Respond("https://clips.example/gone.gif", {404, "", ""});
    http->Respond("https://clips.example/junk.gif", {200, "not a picture", ""});
    struct Row {
        const char* url;
        bool shown;
    };
    // No response is registered for refused.gif, so that row covers a request that gets no answer,
    // beside an error status and a body that is not a GIF.
    const Row rows[] = {{"https://clips.example/ok.gif", true},
                        {"https://clips.example/gone.gif", false},
                        {"https://clips.example/junk.gif", false},
                        {"https://clips.example/refused.gif", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        E().systemPrefs().DeleteKey("FLAG_CROSS_LAST_ID");
        CrossPromotionScript& cross = Panel(nlohmann::json::array({Product("com.x.a", row.url)}).dump());
        // Extra frames for the response to arrive and be decoded.
        Step(3);
        EXPECT_EQ(cross.IsShown(), row.shown);
        EXPECT_EQ(LastId(), row.shown ? "com.x.a" : "<none>");
        Drop();
    }
    // One request per row: a failed download is not tried again.
    EXPECT_EQ(http->Requests().size(), 4u);
}

TEST(ProductEntityTest, MembersMatchWithoutRegardToCaseAndWrongTypesAreSkipped) {
    std::string error;
    const auto list = ProductEntity::ParseList(
        R"([{"productname": "A", "STOREID": "com.a", "StoreUrl": "https://s/a", "gifUrl": "c", "Priority": 3, "Extra": 1},
            {"ProductName": 5, "Priority": "high"}])",
        &error);
    ASSERT_TRUE(list.has_value());
    // An entry with wrong types stays in the list with default values; it is Usable that rules it
    // out later, not the parser.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].ProductName, "A");
    EXPECT_EQ((*list)[0].StoreId, "com.a");
    EXPECT_EQ((*list)[0].Priority, 3);
    EXPECT_TRUE((*list)[0].Usable());
    EXPECT_EQ((*list)[1].ProductName, "");
    EXPECT_EQ((*list)[1].Priority, 0);
    EXPECT_FALSE((*list)[1].Usable());
}

TEST(ProductEntityTest, APriorityOutsideItsRangeIsSkippedNotWrapped) {
    // The first number is 2^64 - 1 and the second 2^32 - 1; cut to 32 bits, both would become -1.
    // The third is the lowest 32-bit int, so it is in range and kept.
    const auto list = ProductEntity::ParseList(
        R"([{"Priority": 18446744073709551615}, {"Priority": 4294967295}, {"Priority": -2147483648}])", nullptr);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].Priority, 0) << "once read as -1";
    EXPECT_EQ((*list)[1].Priority, 0);
    EXPECT_EQ((*list)[2].Priority, -2147483648);
}

TEST(GifStructureDecoderTest, CountsFramesAndRefusesDamagedPictures) {
    std::ifstream in(std::filesystem::path(TESS_SOURCE_RESOURCES) / "cross" / "lantern_drift.gif", std::ios::binary);
    const std::string gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tess::GifStructureDecoder decoder;
    const auto clip = decoder.DecodeBytes(gif);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->width, 160);
    EXPECT_EQ(clip->height, 96);
    EXPECT_EQ(clip->frames.size(), 24u);
    EXPECT_DOUBLE_EQ(clip->frames[0].delay, 0.08);
    // Half a file is refused as a whole, not returned as a shorter clip. The next input has only
    // the six-byte signature, with no picture size after it.
    EXPECT_FALSE(decoder.DecodeBytes(gif.substr(0, gif.size() / 2)).has_value());
    EXPECT_FALSE(decoder.DecodeBytes("GIF89a").has_value());
    EXPECT_FALSE(decoder.DecodeBytes("").has_value());
}

}  // namespace
