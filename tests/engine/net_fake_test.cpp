/*
 * Checks the URL encoding helpers and the scripted HTTP client without opening a connection. The
 * encoding tests compare results with fixed strings, down to the single UTF-8 bytes. The fake
 * client tests follow one order: canned answers are registered with Respond, requests are queued
 * with Get, and DeliverCompleted then runs the callbacks. Results are therefore only looked at
 * after a delivery.
 */
#include <gtest/gtest.h>

#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpClient.h"

namespace tess {
namespace {

TEST(NetEncode, PercentEncodeTable) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Letters outside ASCII are escaped byte by byte, so one ë becomes two escapes. The row with
    // the NUL byte passes its length of 3, because a plain literal would end at that byte and
    // leave an empty string.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b", "a%26b"},
        {"k=v", "k%3Dv"},
        {"#1", "%231"},
        {"1+1", "1%2B1"},
        {"two words", "two%20words"},
        {"/?:@!$'()*,;", "%2F%3F%3A%40%21%24%27%28%29%2A%2C%3B"},
        {"Zoë", "Zo%C3%AB"},
        {"Ωμέγα", "%CE%A9%CE%BC%CE%AD%CE%B3%CE%B1"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"%41", "%2541"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
}

TEST(NetEncode, BuildQueryEncodesBothSidesInOrder) {
    EXPECT_EQ(BuildQuery({}), "");
    EXPECT_EQ(BuildQuery({{"name", "Zoë & co"}, {"score", "100"}, {"a=b", ""}}),
              "name=Zo%C3%AB%20%26%20co&score=100&a%3Db=");
    EXPECT_EQ(BuildQuery({{"z", "1"}, {"a", "2"}}), "z=1&a=2");
}

// The first URL starts with all three registered prefixes, and the longest one supplies its 500.
// With mode=1 the longest prefix no longer fits, so the answer falls back to "top".
TEST(NetFake, LongestPrefixAnswersAndUnmatchedIsRefused) {
    FakeHttpClient fake;
    fake.Respond("http://scores/", {200, "generic", ""});
    fake.Respond("http://scores/top", {200, "top", ""});
    fake.Respond("http://scores/top?mode=9", {500, "", "HTTP 500"});
    std::vector<HttpResponse> got;
    auto keep = [&](const HttpResponse& r) { got.push_back(r); };
    fake.Get("http://scores/top?mode=9&n=10", keep);
    fake.Get("http://scores/top?mode=1", keep);
    fake.Get("http://scores/other", keep);
    fake.Get("http://elsewhere/", keep);
    fake.DeliverCompleted();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].status, 500);
    EXPECT_EQ(got[0].error, "HTTP 500");
    EXPECT_EQ(got[1].body, "top");
    EXPECT_EQ(got[2].body, "generic");
    EXPECT_EQ(got[3].status, 0);
    EXPECT_EQ(got[3].error, "connection refused");
    EXPECT_EQ(fake.Requests().size(), 4u);
    EXPECT_EQ(fake.Requests()[3], "http://elsewhere/");
    auto log = fake.TakeRequestLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], std::make_pair(std::string("http://scores/top?mode=9&n=10"), 500));
}

TEST(NetFake, CompletesOnTheNextDeliveryNeverInsideGet) {
    FakeHttpClient fake;
    fake.Respond("http://a/", {200, "x", ""});
    int calls = 0;
    fake.Get("http://a/1", [&](const HttpResponse&) {
        ++calls;
        // A request made from a callback waits for the next frame.
        fake.Get("http://a/2", [&](const HttpResponse&) { ++calls; });
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fake.InFlight(), 1u);
    fake.DeliverCompleted();
    EXPECT_EQ(calls, 1);
    fake.DeliverCompleted();
    EXPECT_EQ(calls, 2);
    fake.DeliverCompleted();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tess
