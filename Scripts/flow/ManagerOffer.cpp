#include "Scripts/flow/Manager.h"

// The continuation offer's two outside questions: is a rewarded video ready, and show the offer.

bool Manager::RewardReady() const { return false; }

void Manager::ShowContinueOffer() {}

void Manager::ShowModeTipIfNeeded() {}
