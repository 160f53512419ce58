#pragma once
// The game's side of the ad layer's link: when an ad may interrupt, and what a rewarded video's end
// means for the continuation offer.
#include "SDKScripts/AdGameLink.h"

AdGameLink GameAdLink();
