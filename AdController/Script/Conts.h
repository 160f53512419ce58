/*
 * Holds string constants only, with no state or logic. Changing the text of a preference key cuts
 * it off from values already saved under the old text.
 */
#pragma once
// Preference key names and switches of the ad layer. Each holds its own name, except CROSS_DATA.
class Conts {
public:
    static constexpr const char* LAST_TIME_UNNLOCK = "LAST_TIME_UNNLOCK";
    static constexpr const char* LAST_TIME = "LAST_TIME";
    static constexpr const char* LAST_TIME_REWARD = "LAST_TIME_REWARD";
    static constexpr const char* FLAG_ALL = "FLAG_ALL";
    // CrossPromotionScript declares this key and FLAG_CROSS again with the same text, so the two
    // declarations must change together or they will address different entries.
    static constexpr const char* FLAG_CROSS_LAST_ID = "FLAG_CROSS_LAST_ID";
    static constexpr const char* FLAG_CROSS = "FLAG_CROSS";
    static constexpr const char* FLAG_VIDEO = "FLAG_VIDEO";
    static constexpr const char* FLAG_INTERSTITIAL = "FLAG_INTERSTITIAL";
    static constexpr const char* FLAG_BANNER = "FLAG_BANNER";
    static constexpr const char* INTERVAL_SECOND_REWARD = "INTERVAL_SECOND_REWARD";
    static constexpr const char* INTERVAL_SECOND_INTERSTITIAL = "INTERVAL_SECOND_INTERSTITIAL";
    static constexpr const char* INTERVAL_SECOND_BANNER = "INTERVAL_SECOND_BANNER";
    static constexpr const char* TEST_DEVICE = "TEST_DEVICE";
    static constexpr const char* KEYWORD = "KEYWORD";
    static constexpr const char* KEY_REWARD = "KEY_REWARD";
    static constexpr const char* KEY_INTERSTITIAL = "KEY_INTERSTITIAL";
    static constexpr const char* KEY_BANNER = "KEY_BANNER";
    static constexpr const char* KEY_PUBLISH = "KEY_PUBLISH";
    static constexpr const char* LAST_TIME_OPEN_BANNER = "LAST_TIME_OPEN_BANNER";
    // Differs from CrossPromotionScript::DATA, which is "cross/data"; the panel loads its list by
    // that constant, not by this one.
    static constexpr const char* CROSS_DATA = "cross_data";
};
