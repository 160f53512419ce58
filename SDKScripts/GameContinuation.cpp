/*
 * Looks for Manager::instance on each reward outcome and logs either that outcome or that there is
 * no game, returning early in the second case.
 */
#include "SDKScripts/GameContinuation.h"

#include "Scripts/flow/Manager.h"
#include "engine/core/Log.h"

void ContinueGameAfterReward() {
    if (!Manager::instance) {
        tess::Log::Info("AdsAppSDK - no game to continue");
        return;
    }
    tess::Log::Info("AdsAppSDK - continuing the game");
}

void EndGameAfterReward() {
    if (!Manager::instance) {
        tess::Log::Info("AdsAppSDK - no game to end");
        return;
    }
    tess::Log::Info("AdsAppSDK - ending the game");
}
