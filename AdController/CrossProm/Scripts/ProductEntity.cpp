/*
 * Turns the JSON product list into entries and decides which of them can be shown. Parsing is
 * lenient: ParseList keeps an object even if members are missing, leaving those fields at their
 * defaults, and Usable is the step that rejects it.
 */
#include "AdController/CrossProm/Scripts/ProductEntity.h"

#include <cctype>

#include "engine/io/Json.h"
#include "engine/platform/WebAddress.h"

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void ReadMember(ProductEntity& p, const std::string& key, const nlohmann::json& value) {
    const std::string k = Lower(key);
    if (k == "priority") {
        // Priority is handled before the string test below, which would drop a number. A value
        // that does not convert leaves the default of 0.
        if (auto v = tess::JsonInt<int32_t>(value)) p.Priority = *v;
        return;
    }
    if (!value.is_string()) return;
    const std::string v = value.get<std::string>();
    if (k == "productname")
        p.ProductName = v;
    else if (k == "storeid")
        p.StoreId = v;
    else if (k == "storeurl")
        p.StoreUrl = v;
    else if (k == "appstoreurl")
        p.AppStoreUrl = v;
    else if (k == "appstoreid")
        p.AppStoreId = v;
    else if (k == "gifurl")
        p.GifUrl = v;
    else if (k == "iconurl")
        p.IconUrl = v;
}

}  // namespace

std::optional<std::vector<ProductEntity>> ProductEntity::ParseList(const std::string& text, std::string* error) {
    std::string why;
    const std::optional<nlohmann::json> doc = tess::ParseJson(text, &why);
    // An empty array is a valid, empty list; only unreadable text or another JSON type gives
    // nullopt.
    if (!doc || !doc->is_array()) {
        if (error) *error = !doc ? "not JSON: " + why : "not a JSON array";
        return std::nullopt;
    }
    std::vector<ProductEntity> list;
    for (const auto& item : *doc) {
        if (!item.is_object()) continue;
        ProductEntity p;
        for (const auto& [key, value] : item.items()) ReadMember(p, key, value);
        list.push_back(std::move(p));
    }
    return list;
}

bool ProductEntity::Usable(std::string* why) const {
    // Reports the first failed rule only, so *why names one problem even when there are several.
    auto no = [why](const char* what) {
        if (why) *why = what;
        return false;
    };
    if (ProductName.empty()) return no("no ProductName");
    if (StoreId.empty()) return no("no StoreId");
    if (!tess::IsPlainWebAddress(StoreUrl)) return no("StoreUrl is not an http(s) address");
    if (GifUrl.empty()) return no("no GifUrl");
    if (IsWebClip() && !tess::IsPlainWebAddress(GifUrl)) return no("GifUrl is not a plain http(s) address");
    return true;
}
