/*
 * Captures the screen and passes it with a text to a share sheet, and opens the store page. The
 * public ShareNative forms all end in the four-argument one, which guards against overlapping
 * shares and starts ShareRoutine. That routine waits for the end of the frame, captures, fills in
 * missing texts, opens the sheet and shows the sheet's answer in the ShareNotice made by Awake.
 * IECaptureScreen offers the capture alone and does not touch the sharing flag.
 */
#include "Scripts/share/ShareNativeManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "Scripts/share/ShareNotice.h"
#include "Scripts/share/StoreLink.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "services/share/DesktopShareSheet.h"

void ShareNativeManager::Awake() {
    GetNode().GetScene().DontDestroyOnLoad(GetNode());
    // Assigned unconditionally, so a replacement sheet has to be put in after Awake has run.
    sheet = std::make_unique<DesktopShareSheet>(GetEngine().platform());
    tess::Node& notice = GetNode().CreateChild("ShareNotice");
    notice_ = &notice.AddComponent<ShareNotice>();
}

void ShareNativeManager::ShareNative() { ShareNative("", "", "", ""); }

void ShareNativeManager::ShareNative(const std::string& idAppShare) { ShareNative("", "", "", idAppShare); }

void ShareNativeManager::ShareNative(const std::string& filePath, const std::string& msg, const std::string& title,
                                     const std::string& idAppShare) {
    // A call during a running share is dropped, not queued. The flag is set before the routine
    // starts, so a second call in the same frame is dropped too.
    if (_isProcessingShareNative) return;
    _isProcessingShareNative = true;
    StartRoutine(ShareRoutine(filePath, msg, title, idAppShare));
}

// The strings are taken by value because the coroutine outlives the call: references to the short
// forms' temporaries would dangle after the first suspension.
tess::Routine ShareNativeManager::ShareRoutine(std::string filePath, std::string msg, std::string title,
                                               std::string idAppShare) {
    co_await tess::WaitForEndOfFrame();
    // The capture routine's own steps, run inline so the sheet opens the frame after the capture.
    co_await tess::WaitForEndOfFrame();
    // Replaces whatever path the caller passed. An empty result means the capture failed, and the
    // share then goes out with text alone.
    filePath = CaptureNow();
    co_await tess::NextFrame();
    tess::Log::Info("IECaptureScreen filePath:" + filePath);

    tess::Engine& engine = GetEngine();
    const std::string link = StoreLink::Build(engine.settings());
    const std::string product = StoreLink::ProductName(engine.settings());
    if (msg.empty()) msg = StoreLink::Invitation(product, link);
    if (title.empty()) title = product;

    ShareRequest request;
    // An app the sheet does not know is left out of the request, so the share still opens, just
    // without a target.
    if (!idAppShare.empty() && sheet && sheet->HasTarget(idAppShare)) request.targetApp = idAppShare;
    std::error_code ec;
    // With the error code, a failed lookup counts as a missing file instead of throwing out of the
    // routine.
    if (!filePath.empty() && std::filesystem::exists(filePath, ec)) request.file = filePath;
    request.subject = title;
    request.text = msg;
    if (sheet) {
        const std::string told = sheet->Open(request);
        if (!told.empty() && notice_) notice_->Show(told);
    }
    // Reached also without a sheet or a screenshot, so the next share is not blocked.
    _isProcessingShareNative = false;
}

tess::Routine ShareNativeManager::IECaptureScreen(std::function<void(const std::string&)> onCompleted) {
    co_await tess::WaitForEndOfFrame();
    const std::string path = CaptureNow();
    co_await tess::NextFrame();
    if (onCompleted) onCompleted(path);
    tess::Log::Info("IECaptureScreen filePath:" + path);
}

std::string ShareNativeManager::CaptureFile() const { return (GetEngine().paths().CacheDir() / CAPTURE_FILE).string(); }

// A failed capture leaves no file behind, so an older screenshot is never attached in its place.
std::string ShareNativeManager::CaptureNow() {
    const std::filesystem::path file = CaptureFile();
    // The filesystem calls report here instead of throwing. The value is not checked: a folder
    // that could not be made shows up as a failed write below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    if (!GetEngine().render().CaptureRGB(rgb, width, height) || width <= 0 || height <= 0) {
        tess::Log::Error("screenshot: the screen could not be read");
        std::filesystem::remove(file, ec);
        return "";
    }
    if (!tess::WritePngRGB(file, rgb, width, height)) {
        tess::Log::Error("screenshot: could not write " + file.string());
        std::filesystem::remove(file, ec);
        return "";
    }
    return file.string();
}

void ShareNativeManager::OpenRateGame() { OpenStorePage(); }

void ShareNativeManager::PolicyGame() { OpenStorePage(); }

void ShareNativeManager::OpenStorePage() {
    const std::string link = StoreLink::Build(GetEngine().settings());
    // Build has already logged why it refused the settings, so nothing more is reported here.
    if (link.empty()) return;
    if (!GetEngine().platform().OpenURL(link)) tess::Log::Warning("could not open the store page " + link);
}
