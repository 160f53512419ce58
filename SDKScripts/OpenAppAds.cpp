/*
 * Keeps the first component to awake as the shared one, cleared only by its own OnDestroy();
 * Instance() creates none without an engine.
 */
#include "SDKScripts/OpenAppAds.h"

#include "engine/scene/Engine.h"

OpenAppAds* OpenAppAds::Instance() {
    if (!instance_ && tess::Engine::instance) {
        tess::Node& n = tess::Engine::instance->World().CreateNode("OpenAppAds");
        n.AddComponent<OpenAppAds>();
    }
    return instance_;
}

void OpenAppAds::Awake() {
    if (!instance_) instance_ = this;
}

void OpenAppAds::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
