/*
 * Drives the text texture cache with made-up ids and byte counts, so no window or renderer is
 * needed. Insert hands back the ids it pushed out, and Find gives the stored id or 0 for a miss.
 * The cache is built with a count limit and a byte limit, and the tests press on one at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdl/TextTextureCache.h"

namespace tess {
namespace {

bool Has(const std::vector<TextureId>& v, TextureId id) { return std::find(v.begin(), v.end(), id) != v.end(); }

TEST(TextTextureCache, KeyIsTextSizeAndFace) {
    TextTextureCache cache(10, 1 << 20);
    cache.Insert({"Score", 24, TextFace::Body}, 1, 100);
    EXPECT_EQ(cache.Find({"Score", 24, TextFace::Body}), 1u);
    EXPECT_EQ(cache.Find({"Score", 24, TextFace::BodyBold}), 0u);
    EXPECT_EQ(cache.Find({"Score", 24, TextFace::Display}), 0u);
    EXPECT_EQ(cache.Find({"Score", 25, TextFace::Body}), 0u);
    EXPECT_EQ(cache.Find({"score", 24, TextFace::Body}), 0u);
}

TEST(TextTextureCache, PushesOutTheLeastRecentlyUsedByCount) {
    TextTextureCache cache(3, 1 << 20);
    cache.Insert({"a", 10, TextFace::Body}, 1, 10);
    cache.Insert({"b", 10, TextFace::Body}, 2, 10);
    cache.Insert({"c", 10, TextFace::Body}, 3, 10);
    // Find also renews an entry's place: the order goes from a, b, c to b, c, a, so the fourth
    // insert pushes out id 2 and not 1.
    EXPECT_EQ(cache.Find({"a", 10, TextFace::Body}), 1u);  // "b" is now the oldest
    const auto out = cache.Insert({"d", 10, TextFace::Body}, 4, 10);
    EXPECT_EQ(out, std::vector<TextureId>{2});
    EXPECT_EQ(cache.Find({"b", 10, TextFace::Body}), 0u);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), 30u);
}

TEST(TextTextureCache, PushesOutByBytesButKeepsTheNewest) {
    TextTextureCache cache(100, 1000);
    cache.Insert({"a", 10, TextFace::Body}, 1, 400);
    cache.Insert({"b", 10, TextFace::Body}, 2, 400);
    auto out = cache.Insert({"c", 10, TextFace::Body}, 3, 400);
    // Three entries make 1200 bytes against a limit of 1000; dropping id 1 leaves 800, so id 2
    // stays.
    EXPECT_EQ(out, std::vector<TextureId>{1});
    // One string larger than the whole budget still gets drawn; the rest make room.
    out = cache.Insert({"huge", 10, TextFace::Body}, 4, 5000);
    EXPECT_TRUE(Has(out, 2) && Has(out, 3));
    EXPECT_EQ(cache.Find({"huge", 10, TextFace::Body}), 4u);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(TextTextureCache, ManyDistinctStringsStayBounded) {
    TextTextureCache cache(64, 1 << 20);
    size_t evicted = 0;
    // Ids start at 1 because 0 means a miss.
    for (TextureId id = 1; id <= 10000; ++id)
        evicted += cache.Insert({std::to_string(id), 20, TextFace::Body}, id, 500).size();
    EXPECT_EQ(cache.size(), 64u);
    EXPECT_EQ(evicted, 10000u - 64u);
    EXPECT_EQ(cache.bytes(), 64u * 500u);
}

TEST(TextTextureCache, ReinsertingAKeyReplacesItsTexture) {
    TextTextureCache cache(10, 1 << 20);
    cache.Insert({"a", 10, TextFace::Body}, 1, 10);
    const auto out = cache.Insert({"a", 10, TextFace::Body}, 2, 20);
    // The replaced id comes back like a pushed-out one, and its 10 bytes are taken off: 20 remain,
    // not 30.
    EXPECT_EQ(out, std::vector<TextureId>{1});
    EXPECT_EQ(cache.Find({"a", 10, TextFace::Body}), 2u);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 20u);
}

}  // namespace
}  // namespace tess
