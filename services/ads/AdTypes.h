#pragma once
// The values the ad services hand to the game with their events.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tess::ads {

enum class AdUnitKind { RewardedVideo, Interstitial, Banner };
// The services' own names for the unit kinds ("REWARDED_VIDEO", "INTERSTITIAL", "BANNER").
const char* UnitName(AdUnitKind kind);

// Which network and mediation instance served an ad.
struct AdInfo {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
};

struct AdError {
    int code = 0;
    std::string description;
};

struct Placement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Continue";
    int rewardAmount = 1;
};

struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::optional<double> revenue;  // absent when the service reports none
    std::string ToString() const;
};

// A paid event of the mobile-ads service: the value in millionths of the currency unit.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t valueMicros = 0;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState s);  // "Foreground", "Background"

enum class BannerPosition { Top, Bottom };

// How a rewarded video ended: watched to its end (the reward is earned), or closed before.
enum class VideoEnd { Watched, ClosedEarly };

// A loaded native ad: an icon (a sprite name, or RGBA pixels) and a headline.
struct NativeAdContent {
    std::string iconSprite;
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint8_t> iconRgba;  // iconWidth * iconHeight * 4 bytes when iconSprite is empty
    std::string headline;
};

}  // namespace tess::ads
