#pragma once
// Operating-system services the game uses: the browser, the clipboard, the window's fullscreen state.
#include <string>
#include <vector>

namespace tess {

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() const = 0;
    // The window covering the whole screen (desktop fullscreen).
    virtual bool Fullscreen() const { return false; }
    virtual void SetFullscreen(bool /*on*/) {}
};

// The headless stand-in: remembers what would have been opened or copied.
class RecordingPlatform : public Platform {
public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string ClipboardText() const override { return clipboard; }
    bool Fullscreen() const override { return fullscreen; }
    void SetFullscreen(bool on) override { fullscreen = on; }

    std::vector<std::string> opened;
    std::string clipboard;
    bool fullscreen = false;
};

}  // namespace tess
