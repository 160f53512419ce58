/*
 * Passes browser, clipboard and fullscreen requests on to SDL or the window. OpenURL lets an
 * address through only if IsOpenableUrl accepts it; refusals and SDL failures there are logged and
 * returned as false. Without a window, fullscreen reads as false and setting it does nothing.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool SdlPlatform::IsOpenableUrl(const std::string& url) {
    if (url.size() > 4096) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            // The unsigned cast keeps UTF-8 bytes above 0x7f from counting as negative and so as
            // control characters.
            return u < 0x20 || u == 0x7f || c == ' ';
        }))
        return false;
    for (const char* scheme : {"https://", "http://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        const std::string rest = url.substr(std::char_traits<char>::length(scheme));
        return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
    }
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        std::string shown = url.substr(0, 200);
        // Control characters could break up the log line.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::Warning("platform: refused to open a non-web address: " + shown);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("platform: cannot open ") + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("platform: cannot set the clipboard (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string SdlPlatform::ClipboardText() const {
    char* text = SDL_GetClipboardText();  // never null; empty on failure
    if (!text) return {};
    // SDL allocated the text, so it is copied before SDL_free.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

bool SdlPlatform::Fullscreen() const { return window_ && window_->Fullscreen(); }

void SdlPlatform::SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
}

}  // namespace tess
