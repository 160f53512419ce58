/*
 * Picks one product from a list and shows its name and promo clip in a panel. Start reads and
 * filters the list and makes the choice; setDataListener then fills in the name, connects the
 * buttons and starts preparing the clip. The panel becomes visible only in the player's
 * prepareCompleted callback, so a failure before that leaves it hidden. Update has to run while
 * the panel is still hidden, because it drives the preparation and thereby the callbacks.
 */
#include "AdController/CrossProm/Scripts/CrossPromotionScript.h"

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"
#include "services/packages/InstalledPackages.h"

namespace {
void Say(const std::string& line) { tess::Log::Info(std::string(CrossPromotionScript::TAG) + line); }
}  // namespace

bool CrossPromotionScript::IsShown() const {
    const tess::CanvasGroup* g = parentGroup.get();
    return g && g->alpha > 0 && g->interactable;
}

// Visibility and input are switched together, so a hidden panel does not go on taking taps.
// Without a group the call does nothing, and IsShown then reports false.
void CrossPromotionScript::enableCross(bool isEnable) {
    tess::CanvasGroup* g = parentGroup.get();
    if (!g) return;
    g->alpha = isEnable ? 1.0f : 0.0f;
    g->interactable = isEnable;
    g->blocksRaycasts = isEnable;
}

namespace {
// The list can be long: the log gets its size and the first few names, each cut short.
std::string ListSummary(const std::vector<ProductEntity>& list, int skipped, size_t bytes) {
    // With 12 products the line carries five names and ends in " and 7 more".
    constexpr size_t kNames = 5;
    constexpr size_t kNameChars = 40;
    std::string out = std::to_string(list.size()) + " products (" + std::to_string(skipped) + " skipped, " +
                      std::to_string(bytes) + " bytes):";
    for (size_t i = 0; i < list.size() && i < kNames; ++i) {
        std::string name = list[i].ProductName;
        if (name.size() > kNameChars) {
            // The length test above guarantees that name[40] exists. If a three-byte UTF-8
            // character fills bytes 38 to 40, bytes 40 and 39 are continuation bytes, so the cut
            // moves back to 38 and the character is dropped whole.
            size_t cut = kNameChars;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole characters
            name = name.substr(0, cut) + "...";
        }
        out += (i == 0 ? " " : ", ") + name;
    }
    if (list.size() > kNames) out += " and " + std::to_string(list.size() - kNames) + " more";
    return out;
}
}  // namespace

void CrossPromotionScript::Start() {
    // Hiding comes first, so each early return below leaves the panel hidden.
    enableCross(false);
    tess::Engine& engine = GetEngine();
    // A missing key reads as 1, so the panel is on unless a value below 1 was stored.
    if (engine.systemPrefs().GetInt(FLAG_CROSS, 1) < 1) return;

    const std::optional<std::string> text = readList ? readList(engine) : engine.resources().LoadText(DATA);
    if (!text || text->empty()) {
        Say(" - no product list (" + std::string(DATA) + " is missing or empty); the panel stays hidden");
        return;
    }
    std::string error;
    std::optional<std::vector<ProductEntity>> parsed = ProductEntity::ParseList(*text, &error);
    if (!parsed) {
        Say(" - the product list cannot be read (" + error + "); the panel stays hidden");
        return;
    }
    ProductList.clear();
    int skipped = 0;
    // Unusable entries are only counted. What stays in ProductList has a name, a store id, a
    // checked store link and a clip, and the later steps rely on that.
    for (auto& p : *parsed) {
        if (p.Usable())
            ProductList.push_back(std::move(p));
        else
            ++skipped;
    }
    if (ProductList.empty()) {
        Say(" - the product list has no usable product (" + std::to_string(skipped) +
            " skipped); the panel stays hidden");
        return;
    }
    Say(" - ProductList: " + ListSummary(ProductList, skipped, text->size()));

    // A lone product skips the draw and its checks for own app, installed app and last shown;
    // those apply to lists of two or more.
    if (ProductList.size() > 1)
        getRandomProduct();
    else
        setDataListener(ProductList.front());
}

// These are the same three conditions that the draw loop in getRandomProduct tests separately, so
// a change to one has to be made in both places.
bool CrossPromotionScript::Qualifies(const ProductEntity& p, const std::string& lastId) const {
    const std::string own = GetEngine().settings().GetString("applicationId", "");
    return p.StoreId != own && !checkPackageAppIsPresent(p.StoreId) && p.StoreId != lastId;
}

void CrossPromotionScript::getRandomProduct() {
    tess::Engine& engine = GetEngine();
    const std::string own = engine.settings().GetString("applicationId", "");
    const std::string lastId = engine.systemPrefs().GetString(FLAG_CROSS_LAST_ID, "");
    // Drawing again until a product qualifies would never end when none can.
    const ProductEntity* firstQualifying = nullptr;
    // This pass proves that a choice exists before drawing starts, and it keeps the fallback for
    // draws that never hit. The pointer stays valid because ProductList is not changed in this
    // method.
    for (const auto& p : ProductList)
        if (Qualifies(p, lastId)) {
            firstQualifying = &p;
            break;
        }
    if (!firstQualifying) {
        Say(" - no product can be shown (each is this app, installed or the last shown); the panel stays hidden");
        return;
    }
    const int count = static_cast<int>(ProductList.size());
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        // The index is used unchecked, so the range must exclude count itself.
        const int i = engine.random.Range(0, count);
        const ProductEntity& p = ProductList[static_cast<size_t>(i)];
        const std::string pos = " - pos: " + std::to_string(i) + "/" + std::to_string(count);
        if (p.StoreId == own || checkPackageAppIsPresent(p.StoreId)) {
            Say(" RESTART - get random product: " + p.ProductName + pos);
            continue;
        }
        // The last shown product is passed over without a log line; the loop simply draws again.
        if (p.StoreId != lastId) {
            setDataListener(p);
            Say(" - get random product: " + p.ProductName + pos);
            return;
        }
    }
    // Reached only when all MAX_DRAWS draws missed. The product found by the first pass is shown,
    // so bad luck never leaves the panel empty.
    setDataListener(*firstQualifying);
}

bool CrossPromotionScript::checkPackageAppIsPresent(const std::string& package) const {
    for (const std::string& name : tess::packages::InstalledPackages(GetEngine().settings()))
        if (name == package) return true;
    return false;
}

void CrossPromotionScript::setDataListener(const ProductEntity& entity) {
    chosen_ = entity;
    if (tess::Text* t = productName.get()) t->text = entity.ProductName;
    // The click handler holds a handle and its own copy of the product. It tests the handle at
    // each click, and later changes to ProductList cannot affect which store page opens.
    tess::Ref<CrossPromotionScript> self(this);
    const ProductEntity copy = entity;
    auto open = [self, copy] {
        if (self) self->openStore(copy);
    };
    if (tess::Button* b = play.get()) b->onClick.AddListener(open);
    if (tess::Button* b = parentButton.get()) b->onClick.AddListener(open);
    StartRoutine(initVideoPlay(entity.GifUrl, entity.StoreId));
}

void CrossPromotionScript::openStore(const ProductEntity& entity) {
    // Checked when the list was read; checked again because the link goes to the desktop's opener.
    if (!tess::IsPlainWebAddress(entity.StoreUrl)) return;
    Say(" - open store: " + entity.StoreUrl);
    GetEngine().platform().OpenURL(entity.StoreUrl);
}

// The strings are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once the caller has returned.
tess::Routine CrossPromotionScript::initVideoPlay(std::string entityGifUrl, std::string storeId) {
    player = std::make_unique<PromoVideoPlayer>(GetEngine());
    tess::Ref<CrossPromotionScript> self(this);
    player->prepareCompleted = [self, storeId](PromoVideoPlayer& vp) {
        CrossPromotionScript* s = self.get();
        if (!s) return;
        tess::PrefStore& system = s->GetEngine().systemPrefs();
        // The id is recorded only when the clip is ready, so a product whose clip failed does not
        // count as shown. The flush follows at once rather than waiting for a later save.
        system.SetString(FLAG_CROSS_LAST_ID, storeId);
        system.Flush();
        if (tess::RawImage* image = s->img.get()) image->texture = vp.texture();
        vp.isLooping = true;
        if (tess::Slider* bar = s->progress.get()) bar->maxValue = static_cast<float>(vp.frameCount());
        vp.Play();
        // Shown last, when the texture, the bar's range and playback are already in place.
        s->enableCross(true);
    };
    player->loopPointReached = [self](PromoVideoPlayer& vp) {
        if (self) self->RestartVideoPlayer(vp);
    };
    player->errorReceived = [self](const std::string& message) {
        if (self) Say(" - the promo clip is not available (" + message + "); the panel stays hidden");
    };
    // The same prefix test as ProductEntity::IsWebClip, so an address that Usable checked as a web
    // clip is also fetched as one.
    if (entityGifUrl.rfind("http", 0) == 0)
        player->url = entityGifUrl;
    else
        player->clip = entityGifUrl;
    player->Prepare();
    co_await tess::WaitForSeconds(0.5);
}

// The clip loops, so the player is still playing when this is called, and Play then leaves the
// current frame alone.
void CrossPromotionScript::RestartVideoPlayer(PromoVideoPlayer& videoPlayer) { videoPlayer.Play(); }

void CrossPromotionScript::PlayedFraction() {
    // The value is the frame index, not a fraction: with 40 frames the bar runs from 0 to 39
    // against a maximum of 40. The player is not tested here, so callers must make sure that it
    // exists.
    if (tess::Slider* bar = progress.get()) bar->SetValue(static_cast<float>(player->frame()));
}

void CrossPromotionScript::OnDestroy() {
    // The clip's texture goes with the panel; each menu visit makes a new one.
    if (tess::RawImage* image = img.get()) image->texture = 0;
    player.reset();
}

void CrossPromotionScript::Update() {
    // Unscaled time keeps the clip at its own speed when game time is slowed or stopped. The frame
    // count is 0 until a clip is decoded, which keeps the bar untouched during preparation.
    if (player) player->Update(GetEngine().time.unscaledDeltaTime());
    if (player && player->frameCount() != 0) PlayedFraction();
}
