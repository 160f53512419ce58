#pragma once
// The desktop has no share sheet: the text goes to the clipboard and the player is told where the
// screenshot is, so they can paste and attach it themselves. There are no target apps.
#include "services/share/ShareSheet.h"

namespace tess {
class Platform;
}

class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(tess::Platform& platform) : platform_(&platform) {}

    bool HasTarget(const std::string& /*appId*/) const override { return false; }
    std::string Open(const ShareRequest& request) override;

    const ShareRequest& Last() const { return last_; }
    int OpenCount() const { return opened_; }

private:
    tess::Platform* platform_;
    ShareRequest last_;
    int opened_ = 0;
};
