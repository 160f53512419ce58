/*
 * Puts a logging layer in front of each network's own loads and shows: a public call records the
 * request, if a log is attached, then hands over to the Do method. Requests are thus logged
 * whatever their outcome.
 */
#include "services/ads/MobileAds.h"

#include "services/ads/AdRequestLog.h"
#include "services/ads/NativeAd.h"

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

void MobileAds::LoadNativeAd(const std::string& unitId, NativeAdCompletion completion) {
    if (!completion) return;
    // The callback takes its own copies of the name and log handle, so it doesn't need this
    // service. The content is copied into the new NativeAd because its pointer may not outlast the
    // callback.
    const std::string network = NetworkName();
    const Ref<AdRequestLog> log(log_);
    LoadNative(unitId, [unitId, network, log, completion](const NativeAdContent* content, const std::string& error) {
        if (!content) {
            completion(nullptr, error.empty() ? "no native ad" : error);
            return;
        }
        completion(std::make_shared<NativeAd>(*content, unitId, network, log), "");
    });
}

}  // namespace tess::ads
