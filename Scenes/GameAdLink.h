#pragma once
// The game's side of the ad layer's link: when an ad may interrupt, and what a rewarded video's end
// means for the continuation offer.
#include "SDKScripts/AdGameLink.h"

class AppContext;

// Reads and tells the open game scene through `app`, which must outlive the ad layer.
AdGameLink GameAdLink(AppContext& app);
