#pragma once
// The desktop's browser, clipboard and fullscreen through SDL. The clipboard needs the video
// subsystem, so make this after the window. Only web and mail addresses are opened: anything else
// (files, programs, custom schemes from downloaded data) is refused with a log line.
#include <string>

#include "engine/platform/Platform.h"

namespace tess {

class SdlWindow;

class SdlPlatform : public Platform {
public:
    // Fullscreen acts on `window` (none: no fullscreen); the window must outlive this object.
    explicit SdlPlatform(SdlWindow* window = nullptr) : window_(window) {}
    bool OpenURL(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    bool Fullscreen() const override;
    void SetFullscreen(bool on) override;

    // http://, https:// (with a host) or mailto:, and no control characters.
    static bool IsOpenableUrl(const std::string& url);

private:
    SdlWindow* window_;
};

}  // namespace tess
