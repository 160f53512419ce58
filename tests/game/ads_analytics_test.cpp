// "ad_impression" events in analytics.jsonl, with and without revenue.
#include <fstream>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/io/Paths.h"

namespace {

class AnalyticsTest : public AdsFixture {
protected:
    // Reads the log back, one JSON document per line. A file that does not exist gives an empty
    // list, and a line that does not parse throws and so fails the test.
    std::vector<nlohmann::json> FileEvents() {
        std::vector<nlohmann::json> out;
        std::ifstream in(E().paths().DataDir() / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTest, ImpressionsAreWrittenWithTheirRevenueOrAnEmptyValue) {
    StartAds("scripted", {{"initCompletes", true}});
    // Both records are emptied of what start-up left, so the dump count at the end covers just the
    // two impressions raised below.
    Host().Requests().Take();
    Host().GetAnalytics().Take();
    const size_t before = FileEvents().size();  // the banner's impression at start-up
    struct Row {
        std::optional<double> revenue;
        const char* value;
    };
    // Without revenue the "value" parameter is still written, as an empty string, so both rows
    // expect the same six parameters.
    const Row rows[] = {{0.0025, "0.0025"}, {std::nullopt, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        Scripted().RaiseImpression(tess::ads::ImpressionData{"netX", "INTERSTITIAL", "instY", row.revenue});
    }
    const auto events = FileEvents();
    ASSERT_EQ(events.size(), before + 2);
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& e = events[before + i];
        EXPECT_EQ(e["event"], "ad_impression");
        using J = nlohmann::json;
        // The parameters are an array of name and value pairs, not an object, so this comparison
        // also fixes their order.
        const J expected = J::array({J::array({"ad_platform", "house-mediation"}), J::array({"ad_source", "netX"}),
                                     J::array({"ad_unit_name", "INTERSTITIAL"}), J::array({"ad_format", "instY"}),
                                     J::array({"currency", "USD"}), J::array({"value", rows[i].value})});
        EXPECT_EQ(e["params"], expected);
        EXPECT_TRUE(e["t"].is_number());
    }
    EXPECT_EQ(TakeAnalyticsForDump(app.ads).size(), 2u);
}

TEST_F(AnalyticsTest, AnImpressionWithoutDataAndAppOpenRevenueSendNothing) {
    // The failed banner load keeps the start-up impression out of the file; otherwise the checks
    // for emptiness below could not hold.
    StartAds("scripted", {{"bannerLoadError", true}});
    Scripted().RaiseImpression(std::nullopt);
    app.ads.Startup()->showOpenAds({});
    Deliver();
    // The app-open ad's revenue reaches the log as a paid event but makes no analytics event.
    EXPECT_EQ(LinesWith("[APP-SDK] -  [APP-SDK] => Received paid event. (currency: USD, value: 1200"), 1);
    EXPECT_TRUE(FileEvents().empty());
    EXPECT_TRUE(TakeAnalyticsForDump(app.ads).empty());
}

TEST_F(AnalyticsTest, AnUnwritableFileStillKeepsTheEventsForTheDump) {
    std::filesystem::create_directories(E().paths().DataDir() / "analytics.jsonl");  // a folder in the way
    StartAds("scripted", {{"bannerLoadError", true}});
    Scripted().RaiseImpression(tess::ads::ImpressionData{"n", "BANNER", "i", 1.0});
    // The failed append costs only the line in the file: the event stays in memory, and the
    // failure is logged.
    EXPECT_EQ(Host().GetAnalytics().All().size(), 1u);
    EXPECT_EQ(LinesWith("analytics: cannot append"), 1);
}

TEST_F(AnalyticsTest, AHouseRevenueOutOfRangeIsNotReported) {
    E().settings().Set("houseAdRevenue", 1e300);  // in millionths it fits no integer
    StartAds("house");
    EXPECT_EQ(LinesWith("houseAdRevenue is not between 0 and 1000"), 1);
    // Asks again on each 0.1 s frame until the paid event is logged, giving up after 600 frames, a
    // minute of engine time.
    for (int i = 0; i < 600 && LinesWith("Received paid event") == 0; ++i) {
        app.ads.Startup()->showOpenAds({});
        E().Frame(0.1);
    }
    // The ad still shows and reports a paid event, but with a value of 0 in place of the setting's
    // number.
    EXPECT_EQ(LinesWith("Received paid event. (currency: USD, value: 0"), 1);
}

// A desktop session never dumps: what it records for the dump must not grow with every game.
TEST_F(AnalyticsTest, RecordsWaitForTheDumpOnlyAndInABoundedWindow) {
    StartAds("scripted", {{"bannerLoadError", true}});
    tess::ads::Analytics& analytics = Host().GetAnalytics();
    tess::ads::AdRequestLog& requests = Host().Requests();
    // Clears what start-up recorded, so that the counts of one below are exact.
    analytics.Take();
    requests.Take();
    analytics.LogEvent("e", {});
    requests.Record("s", "k", "op");
    EXPECT_EQ(analytics.Take().size(), 1u);
    EXPECT_EQ(requests.Take().size(), 1u);
    EXPECT_TRUE(analytics.All().empty()) << "taken events are let go";
    EXPECT_TRUE(requests.All().empty()) << "taken requests are let go";

    const size_t extra = 10;
    // Ten more than the limit: e0 to e9 fall out and e10 becomes the oldest event still held.
    for (size_t i = 0; i < tess::ads::Analytics::kMaxPending + extra; ++i)
        analytics.LogEvent("e" + std::to_string(i), {});
    for (size_t i = 0; i < tess::ads::AdRequestLog::kMaxPending + extra; ++i)
        requests.Record("s", "k", std::to_string(i));
    ASSERT_EQ(analytics.All().size(), tess::ads::Analytics::kMaxPending);
    ASSERT_EQ(requests.All().size(), tess::ads::AdRequestLog::kMaxPending);
    EXPECT_EQ(analytics.All().front()["event"], "e" + std::to_string(extra)) << "the oldest go first";
    // The newest request must survive as well; the ops are numbered from 0, hence the minus one.
    EXPECT_EQ(requests.All().back()["op"], std::to_string(tess::ads::AdRequestLog::kMaxPending + extra - 1));
    // The one on top is the event "e" logged earlier: neither taking events nor dropping them from
    // memory touches the file.
    EXPECT_EQ(FileEvents().size(), tess::ads::Analytics::kMaxPending + extra + 1) << "the file keeps every event";
}

}  // namespace
