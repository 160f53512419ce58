// Ray casts against 2D colliders and the camera's screen/world conversion.
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Physics2D.h"
#include "scene_engine_fixture.h"

namespace tess {
namespace {

using testing::EngineFixture;

// These tests place colliders and query them at once without running a frame, so a collider has to
// be found as soon as it is added, and changes to its node have to count immediately.
class RaycastTest : public EngineFixture {
protected:
    // The box is centred on `at`, so the default size reaches 0.5 to each side. The node is
    // returned so that a test can alter it afterwards.
    Node& Box(const std::string& name, Vec3 at, int layer, Vec2 size = {1, 1}) {
        Node& n = World().CreateNode(name);
        n.localPosition = at;
        n.layer = layer;
        n.AddComponent<BoxCollider2D>().size = size;
        return n;
    }
    // With no direction and no distance the ray shrinks to a point test. A miss gives an empty
    // string, so hits and misses compare the same way.
    std::string PointHit(Vec2 p, int mask) {
        const RaycastHit2D hit = Physics2D::Raycast(World(), p, {0, 0}, 0, mask);
        return hit ? hit.node->name : "";
    }
};

TEST_F(RaycastTest, PointTestPicksTheFrontMostOnTheMask) {
    Box("cell", {0, 0, 0}, 8);
    Box("piece", {0.2f, 0, -0.1f}, 9);  // in front of the cell
    Box("behind", {0, 0.2f, 1}, 9);
    Box("far", {5, 5, 0}, 8);
    struct Case {
        Vec2 p;
        int mask;
        std::string want;
    };
    // A mask has bit n set for layer n. The piece covers x -0.3 to 0.7 and y -0.5 to 0.5, so
    // (-0.45, 0.6) misses it and the cell, but lies in "behind", which reaches up to y 0.7. The
    // far box ends at 5.5, between 5.4 and 5.6.
    const Case cases[] = {
        {{0.1f, 0.1f}, ~0, "piece"},     {{0.1f, 0.1f}, 1 << 8, "cell"},      // the piece's layer is masked out
        {{0.1f, 0.1f}, 1 << 9, "piece"}, {{-0.45f, 0.6f}, 1 << 9, "behind"},  // only the one behind covers it
        {{0.1f, 0.1f}, 1 << 3, ""},      {{5.4f, 5.4f}, ~0, "far"},
        {{5.6f, 5.4f}, ~0, ""},  // just outside the box
    };
    for (const Case& c : cases) EXPECT_EQ(PointHit(c.p, c.mask), c.want) << c.p.x << "," << c.p.y << " mask " << c.mask;
}

TEST_F(RaycastTest, TiesGoToTheLatestMadeAndInactiveOrDisabledAreSkipped) {
    Box("older", {0, 0, 0}, 0);
    Node& newer = Box("newer", {0, 0, 0}, 0);
    EXPECT_EQ(PointHit({0, 0}, ~0), "newer");
    // Two separate switches are tried in turn: the node's active state here, the collider's own
    // enabled flag below.
    newer.SetActive(false);
    EXPECT_EQ(PointHit({0, 0}, ~0), "older");
    newer.SetActive(true);
    newer.GetComponent<BoxCollider2D>()->enabled = false;
    EXPECT_EQ(PointHit({0, 0}, ~0), "older");
}

TEST_F(RaycastTest, ColliderFollowsParentScaleAndOffset) {
    Node& parent = World().CreateNode("parent");
    parent.localScale = {2, 2, 1};
    parent.localPosition = {3, 0, 0};
    Node& child = parent.CreateChild("child");
    auto& box = child.AddComponent<BoxCollider2D>();
    // The offset is scaled with the parent: 3 + 2 x 0.5 puts the centre at x 4, and the box runs
    // from 3 to 5. So 4.9 is inside and 2.9 is not.
    box.offset = {0.5f, 0};
    EXPECT_EQ(PointHit({4.9f, 0.9f}, ~0), "child");  // centre 4, half-size 1
    EXPECT_EQ(PointHit({2.9f, 0}, ~0), "");
}

TEST_F(RaycastTest, DirectedRayHitsTheNearestWithinDistance) {
    Box("near", {3, 0, 0}, 0);
    // Its lower z would make it win a point test, but along a ray the distance decides, not the
    // depth.
    Box("farther", {6, 0, -1}, 0);
    auto hit = Physics2D::Raycast(World(), {0, 0}, {1, 0}, 10, ~0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.node->name, "near");
    // The near box begins at x 2.5, half a unit beyond the ray's end.
    EXPECT_FALSE(Physics2D::Raycast(World(), {0, 0}, {1, 0}, 2, ~0));    // stops short
    EXPECT_FALSE(Physics2D::Raycast(World(), {0, 0}, {-1, 0}, 10, ~0));  // wrong way
}

class CameraTest : public EngineFixture {
protected:
    Camera& Make(Vec3 at, float size, const std::string& tag = "MainCamera") {
        Node& n = World().CreateNode("cam");
        n.tag = tag;
        n.localPosition = at;
        auto& c = n.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

TEST_F(CameraTest, ScreenToWorldAtTheDesignSize) {
    Camera& cam = Make({0, 0, -10}, 6.4f);  // 1280 px high: 100 px per unit
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 100);
    struct Case {
        Vec2 screen, world;
    };
    // Screen y grows upwards with the origin at the bottom left: (460, 740) is 100 px right of and
    // above the centre, hence one unit each way.
    for (const Case c : {Case{{360, 640}, {0, 0}}, Case{{460, 740}, {1, 1}}, Case{{0, 0}, {-3.6f, -6.4f}},
                         Case{{720, 1280}, {3.6f, 6.4f}}}) {
        const Vec3 w = cam.ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        const Vec3 s = cam.WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
}

TEST_F(CameraTest, MovedCameraOtherScreenAndTheMainOne) {
    // Made first and left untagged, so picking just the first camera would fail below.
    Make({9, 9, -10}, 6.4f, "Untagged");
    Camera& cam = Make({2, 1, -10}, 3.2f);
    screen_->SetScreenSize(360, 640);  // 100 px per unit again
    EXPECT_EQ(Camera::Main(World()), &cam);
    // 50 px right of the centre adds 0.5 to the camera's x of 2; 100 px below it takes 1 from its
    // y of 1.
    const Vec3 w = cam.ScreenToWorldPoint({180 + 50, 320 - 100, 0});
    EXPECT_NEAR(w.x, 2.5f, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
    cam.enabled = false;
    // The untagged camera is still enabled but is no fallback.
    EXPECT_EQ(Camera::Main(World()), nullptr);
}

}  // namespace
}  // namespace tess
