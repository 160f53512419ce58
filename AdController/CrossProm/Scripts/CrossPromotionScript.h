#pragma once
// The cross-promotion panel: one of our other apps, picked at random from the shipped list "cross/data"
// each time the scene starts (never this app, an installed one or the one shown last time), with its
// name and its looping promo clip over a progress bar. Hidden until the clip is ready; tapping the
// panel or its play button opens the product's store page.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdController/CrossProm/Scripts/ProductEntity.h"
#include "AdController/CrossProm/Scripts/PromoVideoPlayer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tess {
class Button;
class CanvasGroup;
class RawImage;
class Slider;
class Text;
}  // namespace tess

class CrossPromotionScript : public tess::Component {
public:
    static constexpr const char* TAG = "CROSS_PROMOTION";
    static constexpr const char* DATA = "cross/data";
    // System preferences: 0 under FLAG_CROSS switches the panel off; FLAG_CROSS_LAST_ID is the store id
    // of the product shown last, never shown twice in a row.
    static constexpr const char* FLAG_CROSS = "FLAG_CROSS";
    static constexpr const char* FLAG_CROSS_LAST_ID = "FLAG_CROSS_LAST_ID";
    // Draws before giving up on chance and taking the first product that qualifies.
    static constexpr int MAX_DRAWS = 1000;

    tess::Ref<tess::CanvasGroup> parentGroup;
    tess::Ref<tess::Text> productName;
    tess::Ref<tess::Button> play;
    tess::Ref<tess::Button> parentButton;
    std::vector<ProductEntity> ProductList;
    std::unique_ptr<PromoVideoPlayer> player;
    tess::Ref<tess::RawImage> img;
    tess::Ref<tess::Slider> progress;
    // Where the list's text comes from: the shipped resource DATA (tests hand in their own text).
    std::function<std::optional<std::string>(tess::Engine&)> readList;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void enableCross(bool isEnable);
    void setDataListener(const ProductEntity& entity);

    // The product being shown (after setDataListener), for tests and the runner.
    const ProductEntity* Chosen() const { return chosen_ ? &*chosen_ : nullptr; }
    bool IsShown() const;

protected:
    void getRandomProduct();

private:
    bool Qualifies(const ProductEntity& p, const std::string& lastId) const;
    bool checkPackageAppIsPresent(const std::string& package) const;
    void openStore(const ProductEntity& entity);
    tess::Routine initVideoPlay(std::string entityGifUrl, std::string storeId);
    void RestartVideoPlayer(PromoVideoPlayer& videoPlayer);
    void PlayedFraction();

    std::optional<ProductEntity> chosen_;
};
