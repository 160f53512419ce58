/*
 * Runs the first scene as a chain of routines: Start() launches StartServices(), which hands over
 * to checkConsent(), which goes either to initLoading() or to the consent panel. With the panel up
 * the chain stops, and accepted() is what resumes it. Awake() must have run first, because the
 * consent calls use consentInformation_ without a null check. The consent update started by
 * accepted() runs beside initLoading(), and the scene change does not wait for it.
 */
#include "SDKScripts/LoadingManager.h"

#include "SDKScripts/AdContext.h"
#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AppAdListener.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ui/Button.h"
#include "services/ads/AdNetworkHost.h"
#include "services/consent/ConsentInformation.h"
#include "services/core/ServicesCore.h"

namespace {

// A missing key, or one that is not a string, leaves its field at the default: with
// {"updateError": 5} the is_string() test fails and script.updateError is not touched.
tess::consent::ConsentScript ScriptFromSettings(const tess::Settings& settings) {
    tess::consent::ConsentScript script;
    const nlohmann::json* raw = settings.Raw("consentScript");
    if (!raw || !raw->is_object()) return script;
    if (auto it = raw->find("updateError"); it != raw->end() && it->is_string())
        script.updateError = it->get<std::string>();
    if (auto it = raw->find("formError"); it != raw->end() && it->is_string())
        script.formError = it->get<std::string>();
    return script;
}

}  // namespace

LoadingManager::LoadingManager(AdContext& ads) : ads_(ads) {}
LoadingManager::~LoadingManager() = default;

void LoadingManager::Awake() {
    tess::Ref<LoadingManager> self(this);
    consentInformation_ = std::make_unique<tess::consent::ConsentInformation>(
        GetEngine().systemPrefs(),
        [self](std::function<void()> fn) {
            // Work posted by the consent object goes through this component's Invoke, and is
            // dropped if the component has gone by then.
            if (LoadingManager* m = self.get()) m->Invoke("consent", 0, std::move(fn));
        },
        ScriptFromSettings(GetEngine().settings()));
}

void LoadingManager::Start() {
    if (tess::Node* form = consentForm.get()) form->SetActive(false);
    StartRoutine(StartServices());
}

tess::Routine LoadingManager::StartServices() {
    tess::services::InitializationOptions options;
    options.SetEnvironmentName(environment);
    // Shared by the callback and the wait below, so the flag stays valid for whichever of them
    // lasts longer.
    auto done = std::make_shared<bool>(false);
    tess::services::ServicesCore::Initialize(options, [done](bool ok, const std::string& error) {
        // The game runs without the online services; start-up goes on either way.
        if (!ok) tess::Log::Error("LoadingManager - services core: " + error + "; going on without it");
        *done = true;
    });
    auto ready = tess::WaitUntil([done] { return *done; });
    co_await ready;
    StartRoutine(checkConsent());
}

tess::Routine LoadingManager::checkConsent() {
    co_await tess::WaitForSeconds(CONSENT_DELAY);
    // With nothing stored the default 0 brings up the panel; the 1 written by accepted() skips it,
    // and loading starts at once.
    if (GetEngine().systemPrefs().GetInt(tess::consent::KEY_SHOW_CONSENT_FORM, 0) <= 0) {
        if (tess::Node* form = consentForm.get()) form->SetActive(true);
        if (tess::Button* button = accept.get()) {
            tess::Ref<LoadingManager> self(this);
            button->onClick.AddListener([self] {
                if (self) self->accepted();
            });
        }
        // The routine ends here instead of waiting for the tap; the button's listener carries on
        // from accepted().
        co_return;
    }
    StartRoutine(initLoading());
}

void LoadingManager::accepted() {
    if (accepted_) return;  // a second tap before the panel hides
    // Set before any other work, since a second pass would start a second initLoading() and so
    // load the scene twice.
    accepted_ = true;
    tess::PrefStore& system = GetEngine().systemPrefs();
    system.SetInt(tess::consent::KEY_SHOW_CONSENT_FORM, 1);
    // Flushed before the ad layer starts and the loading delay begins, so the answer does not
    // depend on a later write.
    system.Flush();
    if (AdsAppSDK* sdk = ads_.Startup()) sdk->ConsentGiven();
    showPrivacyOptionForm();
    if (tess::Node* form = consentForm.get()) form->SetActive(false);
    StartRoutine(initLoading());
}

void LoadingManager::openPolicy() {
    if (!tess::IsPlainWebAddress(policyURL)) {
        tess::Log::Error("LoadingManager - policyUrl is not a plain http(s) address; not opened");
        return;
    }
    GetEngine().platform().OpenURL(policyURL);
}

// Asks for the state in the hierarchy, so a panel that is itself active under an inactive parent
// counts as not shown.
bool LoadingManager::ConsentPanelShown() const {
    const tess::Node* form = consentForm.get();
    return form && form->ActiveInHierarchy();
}

void LoadingManager::showPrivacyOptionForm() {
    tess::consent::ConsentRequestParameters params;
    params.tagForUnderAgeOfConsent = false;
    tess::Ref<LoadingManager> self(this);
    consentInformation_->Update(params, [self](const std::optional<tess::consent::FormError>& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

// Second stage of the consent update. The mobile-ads service is started from here only if the
// update succeeded, the form step gave no error and CanRequestAds() agrees; any other outcome ends
// the sequence, while loading goes on regardless.
void LoadingManager::OnConsentInfoUpdated(const std::optional<tess::consent::FormError>& consentError) {
    if (consentError) {
        tess::Log::Error("LoadingManager - consent information update failed: " + consentError->message);
        return;
    }
    tess::Ref<LoadingManager> self(this);
    consentInformation_->LoadAndShowConsentFormIfRequired(
        [self](const std::optional<tess::consent::FormError>& formError) {
            // The form can stay open for a long time, so the component is looked up again before
            // its members are used.
            LoadingManager* m = self.get();
            if (!m) return;
            if (formError) {
                tess::Log::Error("LoadingManager - consent form: " + formError->message);
                return;
            }
            if (!m->consentInformation_->CanRequestAds()) return;
            if (auto* host = m->ads_.Host()) host->Mobile().Initialize([] {});
        });
}

// Takes LOADING_DELAY to reach the scene change, so with consent already stored the scene is
// requested about 1.0 + 4.0 = 5 seconds after the services answer. A null result from Startup()
// skips only the ad.
tess::Routine LoadingManager::initLoading() {
    loading_ = true;
    co_await tess::WaitForSeconds(LOADING_DELAY);
    if (AdsAppSDK* sdk = ads_.Startup()) {
        // The listener is handed to the ad layer and may be called later, so it holds a weak
        // reference, not the raw pointer.
        const tess::Ref<AdsAppSDK> weak(sdk);
        AppAdListener listener;
        listener.onAdShowCompleted = [weak] {
            if (weak) weak->ClearOpenListener();
        };
        listener.onAdError = listener.onAdShowCompleted;
        listener.onAdCancel = listener.onAdShowCompleted;
        sdk->showOpenAds(listener);
    }
    // Called straight after the ad request: the listener only clears itself, and the scene change
    // does not depend on how the ad ends.
    GetEngine().LoadScene(sceneName);
}
