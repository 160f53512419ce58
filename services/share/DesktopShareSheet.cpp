#include "services/share/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

std::string DesktopShareSheet::Open(const ShareRequest& request) {
    last_ = request;
    ++opened_;
    const bool copied = !request.text.empty() && platform_->SetClipboardText(request.text);
    if (!copied && !request.text.empty()) tess::Log::Warning("share: the clipboard refused the invitation text");
    // The notice stays short enough to read at a glance; where the file went is for the log.
    if (request.file.empty()) return copied ? "Invite copied to your clipboard" : "The invite could not be copied";
    tess::Log::Info("share: screenshot saved to " + request.file);
    return copied ? "Screenshot saved, invite copied!" : "Screenshot saved (invite not copied)";
}
