#pragma once
// The other start-up controller, without a consent step: starts the mobile-ads service, checks the
// analytics dependencies (keeping the default application handle when they are all there), waits
// 4.5 s, gives the app-open ad its chance and opens sceneName. Its app-open listener opens sceneName
// again when that ad ends, so a shown ad leads to a second load.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "services/analytics/AnalyticsApp.h"

class SceneLoadingManager : public tess::Component {
public:
    static constexpr double LOADING_DELAY = 4.5;

    std::string sceneName = "Menu";
    std::optional<tess::ads::AnalyticsApp> app;

    void Start() override;

private:
    tess::Routine StartUp();
    tess::Routine initLoading();
};
