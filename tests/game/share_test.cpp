// Sharing (screenshot, invitation, the notice), and the store page for rate and policy.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/share/ShareAndLeaderboardServices.h"
#include "Scripts/share/ShareNativeManager.h"
#include "Scripts/share/ShareNotice.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "services/share/DesktopShareSheet.h"

namespace {

// Checks sharing from the button call to the share sheet, and the store page behind rate and
// policy. ShareNative starts a routine that captures the screen to a PNG file and then hands a
// request with text, subject and file to the sheet, so tests step frame by frame to see each
// stage. The desktop sheet is used where clipboard and notice matter, and a recording one where
// the request itself does. Captures are verified from the bytes of the file, and opened pages
// through the list kept by the fake platform.
const std::string kLink = "https://store.tessaroo.example/store/apps/details?id=com.tessaroo.game";
// Built from the link, so the expected text and the expected store page cannot drift apart.
const std::string kInvitation = "Join with me and play Tessaroo at here " + kLink;

struct PngHeader {
    // Stays false unless the whole header was read and recognised; the other fields mean something
    // only when it is true.
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
};

uint32_t BigEndian(const unsigned char* p) {
    // PNG stores its numbers with the highest byte first: 00 00 02 D0 gives 2 * 256 + 208 = 720.
    // Each byte is widened to 32 unsigned bits before the shift, since a plain int could overflow
    // its sign bit at 24.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

PngHeader ReadIhdr(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // 33 bytes hold the 8-byte signature and the whole first chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum.
    unsigned char b[33] = {};
    PngHeader h;
    // An absent or short file ends here with ok false, which lets a test ask whether the capture
    // has been written yet.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return h;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return h;
    h.ok = true;
    // The chunk's data starts at 8 + 4 + 4 = 16: width, height at 20, then one byte each for bit
    // depth and colour type.
    h.width = BigEndian(b + 16);
    h.height = BigEndian(b + 20);
    h.bitDepth = b[24];
    h.colorType = b[25];
    return h;
}

// Remembers every request and claims one target app.
class RecordingSheet : public ShareSheet {
public:
    explicit RecordingSheet(std::vector<ShareRequest>* log) : log_(log) {}
    bool HasTarget(const std::string& appId) const override { return appId == "com.chat.app"; }
    std::string Open(const ShareRequest& r) override {
        log_->push_back(r);
        return "";
    }

private:
    // Not owned: it points to the fixture's vector, so a test reads the requests without going
    // through the sheet.
    std::vector<ShareRequest>* log_;
};

class ShareTest : public GameTestFixture {
protected:
    // Creates the services as a scene would and takes the manager from the app, then runs one
    // frame before the test begins.
    ShareTest() {
        CreateShareAndLeaderboardServices(World(), app);
        share = app.share.get();
        Step(1);
    }
    // Gives null once UseRecordingSheet has replaced the desktop sheet, so it belongs to tests
    // that keep the default one.
    DesktopShareSheet* Desktop() { return dynamic_cast<DesktopShareSheet*>(share->sheet.get()); }
    void UseRecordingSheet() { share->sheet = std::make_unique<RecordingSheet>(&requests); }

    ShareNativeManager* share = nullptr;
    std::vector<ShareRequest> requests;
};

TEST_F(ShareTest, ShareWritesAnRgbScreenshotOfTheWindowAndPutsTheInvitationOnTheClipboard) {
    ASSERT_NE(share, nullptr);
    ASSERT_NE(Desktop(), nullptr);
    share->ShareNative();
    // Three frames are what a share needs: the capture ends the second and the sheet opens in the
    // third.
    Step(3);
    const std::string file = (E().paths().CacheDir() / "CaptureScreen.png").string();
    const PngHeader h = ReadIhdr(file);
    ASSERT_TRUE(h.ok) << file;
    EXPECT_EQ(h.width, 720u);
    EXPECT_EQ(h.height, 1280u);
    EXPECT_EQ(h.bitDepth, 8);
    EXPECT_EQ(h.colorType, 2) << "RGB, three channels, no alpha";
    EXPECT_EQ(platform->clipboard, kInvitation);
    EXPECT_EQ(Desktop()->Last().subject, "Tessaroo");
    EXPECT_EQ(Desktop()->Last().file, file);
    ASSERT_NE(share->Notice(), nullptr);
    EXPECT_TRUE(share->Notice()->IsShown());
    EXPECT_EQ(share->Notice()->Message(), "Screenshot saved, invite copied!") << "short; the path goes to the log";
    EXPECT_FALSE(share->IsSharing());

    // The notice stands, then fades; 0.05 s, three frames more, get past the end of both.
    Seconds(ShareNotice::SHOW_SECONDS + ShareNotice::FADE_SECONDS + 0.05);
    EXPECT_FALSE(share->Notice()->IsShown());
}

TEST_F(ShareTest, TheSheetOpensInTheThirdFrameAfterTheCapture) {
    share->ShareNative();
    const std::string file = (E().paths().CacheDir() / "CaptureScreen.png").string();
    Step(1);
    // The capture has not run in the first frame, so the header cannot be read yet.
    EXPECT_FALSE(ReadIhdr(file).ok);
    Step(1);
    EXPECT_TRUE(ReadIhdr(file).ok) << "captured at the end of the second frame";
    EXPECT_EQ(Desktop()->OpenCount(), 0);
    Step(1);
    EXPECT_EQ(Desktop()->OpenCount(), 1);
}

TEST_F(ShareTest, TwoPressesInOneFrameMakeOneShareAndTheNextPressWorksAgain) {
    share->ShareNative();
    share->ShareNative("");
    // The calls differ in their target but come before any frame, so the first share is still
    // running and the later two are dropped.
    share->ShareNative("com.chat.app");
    // Twice the three frames of one share, so a press that was queued instead of dropped would
    // open a second sheet.
    Step(6);
    EXPECT_EQ(Desktop()->OpenCount(), 1);
    share->ShareNative();
    Step(6);
    EXPECT_EQ(Desktop()->OpenCount(), 2);
}

TEST_F(ShareTest, TargetAppOnlyWhenPresentAndGivenTextsPassThrough) {
    UseRecordingSheet();
    share->ShareNative("com.chat.app");
    // Each share has to finish before the next call, which would otherwise be ignored as a press
    // during a running share.
    Step(3);
    share->ShareNative("com.absent.app");
    Step(3);
    share->ShareNative("", "my words", "my title", "");
    Step(3);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].targetApp, "com.chat.app");
    EXPECT_EQ(requests[0].text, kInvitation);
    EXPECT_EQ(requests[1].targetApp, "");
    // The sheet does not claim this app, so the share still opens but without a target.
    EXPECT_EQ(requests[2].text, "my words");
    EXPECT_EQ(requests[2].subject, "my title");
    for (const ShareRequest& r : requests) EXPECT_FALSE(r.file.empty());
}

TEST_F(ShareTest, TheCaptureRoutineReportsThePathAfterOneMoreFrame) {
    std::vector<std::string> reported;
    // The callback holds a reference to reported and runs in a later frame, so the vector has to
    // outlive both steps below.
    share->StartRoutine(share->IECaptureScreen([&reported](const std::string& path) { reported.push_back(path); }));
    Step(1);
    EXPECT_TRUE(ReadIhdr(share->CaptureFile()).ok);
    EXPECT_TRUE(reported.empty());
    Step(1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], share->CaptureFile());
    share->StartRoutine(share->IECaptureScreen(nullptr));  // no callback: nothing to call
    Step(2);
}

TEST_F(ShareTest, RateAndPolicyOpenTheSameStorePage) {
    share->OpenRateGame();
    share->PolicyGame();
    ASSERT_EQ(platform->opened.size(), 2u);
    EXPECT_EQ(platform->opened[0], kLink);
    EXPECT_EQ(platform->opened[1], kLink);
}

TEST_F(ShareTest, StoreLinkFromSettingsOnlyForWebSchemesAndPlainHosts) {
    struct Case {
        const char* scheme;
        const char* host;
        const char* appId;
        std::string opened;  // empty: nothing opened
    };
    // Expected results: the scheme is put into lower case, a port stays in the host, and the
    // application id is percent-encoded, so the & and = in it become %26 and %3D and cannot add a
    // parameter. Other schemes, and hosts that are empty or hold a slash or a space, open nothing.
    const std::vector<Case> cases = {
        {"HTTP", "store.example:8080", "com.a", "http://store.example:8080/store/apps/details?id=com.a"},
        {"https", "store.example", "com.a&b=c", "https://store.example/store/apps/details?id=com.a%26b%3Dc"},
        {"file", "store.example", "com.a", ""},
        {"javascript", "x", "com.a", ""},
        {"https", "evil.example/../../etc", "com.a", ""},
        {"https", "a b", "com.a", ""},
        {"https", "", "com.a", ""},
    };
    for (const Case& c : cases) {
        platform->opened.clear();
        // Changed after the services were built, so the link has to be put together from the
        // settings at each press.
        E().settings().Set("storeScheme", c.scheme);
        E().settings().Set("storeHost", c.host);
        E().settings().Set("applicationId", c.appId);
        share->OpenRateGame();
        if (c.opened.empty()) {
            EXPECT_TRUE(platform->opened.empty()) << c.scheme << "://" << c.host;
        } else {
            ASSERT_EQ(platform->opened.size(), 1u) << c.host;
            EXPECT_EQ(platform->opened[0], c.opened);
        }
    }
}

TEST_F(ShareTest, TheServicesSurviveSceneLoadsAndAreMadeOnce) {
    // This scene's builder calls the same creation function again, as each real scene may, and
    // must find the services already there.
    E().RegisterScene("Other", [this](tess::Scene& scene) { CreateShareAndLeaderboardServices(scene, app); });
    ASSERT_TRUE(E().LoadScene("Other"));
    Step(2);
    EXPECT_EQ(app.share.get(), share);
    int copies = 0;
    // Counted by name under the persistent root, because a second copy could exist while app.share
    // still points to the first.
    for (const auto& n : World().PersistentRoot().Children())
        if (n->name == "ShareAndLeaderboard") ++copies;
    EXPECT_EQ(copies, 1);
}

}  // namespace
