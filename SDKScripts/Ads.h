#pragma once
// The shape of an ad-configuration reply. Nothing in the game fills or reads it yet.
#include <cstdint>
#include <string>

class Ads {
public:
    class AdsID {
    public:
        AdsID() = default;
        AdsID(std::string banner_, std::string interstitial_)
            : banner(std::move(banner_)), interstitial(std::move(interstitial_)) {}
        std::string banner;
        std::string interstitial;
    };

    int32_t status = 0;
    std::string message;
    AdsID adm;
};
