#include "services/ads/MobileAds.h"

#include "services/ads/AdRequestLog.h"

namespace tess::ads {

void AppOpenAd::Show() {
    if (log_) log_->Record(network_, "appOpen", "show");
    DoShow();
}

void MobileAds::Initialize(std::function<void()> done) {
    if (log_) log_->Record(NetworkName(), "mobileAds", "init");
    if (done) Later(0, std::move(done));
}

void MobileAds::LoadAppOpen(const std::string& unitId, AppOpenCompletion completion) {
    if (log_) log_->Record(NetworkName(), "appOpen", "load", unitId);
    DoLoadAppOpen(unitId, std::move(completion));
}

void MobileAds::LoadNative(const std::string& unitId, NativeCompletion completion) {
    if (log_) log_->Record(NetworkName(), "native", "load", unitId);
    DoLoadNative(unitId, std::move(completion));
}

}  // namespace tess::ads
