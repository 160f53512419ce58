#pragma once
// The start-up scene's controller: starts the services core, asks for consent on the first run (the
// consent panel, until its accept button is pressed; remembered as "show_consent_form" = 1 in the
// system store), then gives the app-open ad its first chance and opens sceneName. Until consent has
// been given the ad layer is held: nothing is initialised, loaded or requested.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {
class Button;
class Text;
}  // namespace tess

namespace tess::consent {
class ConsentInformation;
struct FormError;
}  // namespace tess::consent

class AdContext;

class LoadingManager : public tess::Component {
public:
    static constexpr double CONSENT_DELAY = 1.0;  // services ready -> consent check
    static constexpr double LOADING_DELAY = 4.0;  // loading -> next scene

    std::string sceneName = "Menu";
    std::string environment = "production";
    tess::Ref<tess::Text> policy;
    tess::Ref<tess::Button> accept;
    tess::Ref<tess::Node> consentForm;
    std::string policyURL;

    // Starts the ad layer of ads (which outlives it) once the player has given consent.
    explicit LoadingManager(AdContext& ads);
    ~LoadingManager() override;

    void Awake() override;
    void Start() override;

    tess::Routine checkConsent();
    void accepted();
    void openPolicy();

    // For tests and the runner.
    bool ConsentPanelShown() const;
    bool Loading() const { return loading_; }
    const tess::consent::ConsentInformation* Consent() const { return consentInformation_.get(); }

private:
    tess::Routine StartServices();
    void showPrivacyOptionForm();
    void OnConsentInfoUpdated(const std::optional<tess::consent::FormError>& consentError);
    tess::Routine initLoading();

    AdContext& ads_;
    std::unique_ptr<tess::consent::ConsentInformation> consentInformation_;
    bool accepted_ = false;
    bool loading_ = false;
};
