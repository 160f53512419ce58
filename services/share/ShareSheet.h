#pragma once
// The platform's share sheet: a subject, a text, one attached file and an optional target app.
#include <string>

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string file;       // empty: nothing attached
    std::string targetApp;  // empty: the general sheet
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Whether a share target with this id is present on the device.
    virtual bool HasTarget(const std::string& appId) const = 0;
    // Opens the sheet; returns a line to show the player (empty when the sheet speaks for itself).
    virtual std::string Open(const ShareRequest& request) = 0;
};
