#pragma once
// The consent service as the start-up uses it. On the desktop the consent form is the game's own panel:
// consent counts as obtained once the player has accepted it, which the system store keeps as
// "show_consent_form" = 1. Completions are delivered later through the scheduler, never from inside
// the request; without a scheduler nothing is delivered.
#include <functional>
#include <optional>
#include <string>

namespace tess {
class PrefStore;
}

namespace tess::consent {

constexpr const char* KEY_SHOW_CONSENT_FORM = "show_consent_form";

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

// Failures tests and the runner can ask for (settings "consentScript": {"updateError": "...",
// "formError": "..."}); empty means no failure.
struct ConsentScript {
    std::string updateError;
    std::string formError;
};

// Whether the player has accepted the consent panel on this installation.
bool ConsentGiven(const PrefStore& systemPrefs);

class ConsentInformation {
public:
    using Later = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const std::optional<FormError>& error)>;

    ConsentInformation(const PrefStore& systemPrefs, Later later, ConsentScript script = {})
        : prefs_(&systemPrefs), later_(std::move(later)), script_(std::move(script)) {}

    void Update(const ConsentRequestParameters& params, Done done);
    // Calls dismissed once: with no error when consent is already obtained (no form is needed), with
    // an error when it is not (the only form is the game's own panel).
    void LoadAndShowConsentFormIfRequired(Done dismissed);
    bool CanRequestAds() const;

    bool Updated() const { return updated_; }
    const ConsentRequestParameters& LastParameters() const { return params_; }

private:
    void Deliver(Done done, std::optional<FormError> error) const;
    const PrefStore* prefs_;
    Later later_;
    ConsentScript script_;
    ConsentRequestParameters params_;
    bool updated_ = false;
};

}  // namespace tess::consent
