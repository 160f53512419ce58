/*
 * Reloads the scene called MainScene on request, logging an error if that fails, and logs two ad
 * outcomes.
 */
#include "SDKScripts/MainScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void MainScene::ShowInterstitial() {
    if (!GetEngine().LoadScene("MainScene")) tess::Log::Error("MainScene: no scene called MainScene");
}

void MainScene::onCompleted() { tess::Log::Info("Ad Earned - Completed"); }
void MainScene::onCanceled() { tess::Log::Info("Ad Earned - Canceled"); }
