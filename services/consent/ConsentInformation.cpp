/*
 * Answers consent requests from the stored preference and the scripted failures, handing each
 * outcome to the scheduler through Deliver. An Update has to succeed first: until then
 * CanRequestAds stays false and the form request ends in an error. The preference is read again at
 * each query, so a later acceptance counts without another Update.
 */
#include "services/consent/ConsentInformation.h"

#include "engine/io/PrefStore.h"

namespace tess::consent {

bool ConsentGiven(const PrefStore& systemPrefs) { return systemPrefs.GetInt(KEY_SHOW_CONSENT_FORM, 0) > 0; }

void ConsentInformation::Deliver(Done done, std::optional<FormError> error) const {
    if (!done || !later_) return;
    later_([done = std::move(done), error = std::move(error)] { done(error); });
}

void ConsentInformation::Update(const ConsentRequestParameters& params, Done done) {
    params_ = params;
    // A scripted failure leaves updated_ as it was, so it does not undo an earlier success.
    if (!script_.updateError.empty()) {
        Deliver(std::move(done), FormError{1, script_.updateError});
        return;
    }
    updated_ = true;
    Deliver(std::move(done), std::nullopt);
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done dismissed) {
    if (!script_.formError.empty()) {
        Deliver(std::move(dismissed), FormError{2, script_.formError});
        return;
    }
    if (!updated_) {
        Deliver(std::move(dismissed), FormError{3, "consent information has not been updated"});
        return;
    }
    if (!ConsentGiven(*prefs_)) {
        Deliver(std::move(dismissed), FormError{4, "consent has not been given on the consent panel"});
        return;
    }
    Deliver(std::move(dismissed), std::nullopt);
}

bool ConsentInformation::CanRequestAds() const { return updated_ && ConsentGiven(*prefs_); }

}  // namespace tess::consent
