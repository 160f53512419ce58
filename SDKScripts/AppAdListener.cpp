/*
 * Guards a callback run, with the owner checked before the callback itself: an unset callback of a
 * dead owner is logged as dropped, not as unset.
 */
#include "SDKScripts/AppAdListener.h"

#include <string>

#include "engine/core/Log.h"

void AppAdListener::Run(const std::function<void()>& f, const char* which) const {
    if (!OwnerAlive()) {
        tess::Log::Info(std::string("ad listener: ") + which + " dropped, its screen is gone");
        return;
    }
    if (!f) {
        tess::Log::Error(std::string("ad listener: ") + which + " is not set");
        return;
    }
    const std::function<void()> copy = f;
    copy();
}
