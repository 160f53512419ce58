#include "services/share/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

std::string DesktopShareSheet::Open(const ShareRequest& request) {
    last_ = request;
    ++opened_;
    const bool copied = !request.text.empty() && platform_->SetClipboardText(request.text);
    if (!copied && !request.text.empty()) tess::Log::Warning("share: the clipboard refused the invitation text");
    const std::string invitation =
        copied ? "the invitation is on your clipboard." : "the invitation could not be copied.";
    if (request.file.empty()) {
        std::string line = invitation;
        line[0] = static_cast<char>(line[0] - 'a' + 'A');
        return line;
    }
    return "Screenshot saved to " + request.file + "; " + invitation;
}
