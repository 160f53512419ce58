#pragma once
// One product of the cross-promotion list, and the reading of the shipped list "cross/data": a JSON
// array of objects whose members match these fields by name, letter case ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProductEntity {
    std::string ProductName;
    std::string StoreId;   // the promoted app's package identifier
    std::string StoreUrl;  // opened when the panel is tapped
    std::string AppStoreUrl;
    std::string AppStoreId;
    std::string GifUrl;  // "http..." for a web address, otherwise a shipped clip's resource name
    std::string IconUrl;
    int32_t Priority = 0;

    // The list in file order; nullopt with *error set when the text is not a JSON array. Members of the
    // wrong type, unknown members and elements that are not objects are skipped.
    static std::optional<std::vector<ProductEntity>> ParseList(const std::string& text, std::string* error);

    // A product the panel can show: a name, a package id, a store link that is a plain http(s)
    // address (the link goes to the desktop's opener) and a clip. *why says what is wrong.
    bool Usable(std::string* why = nullptr) const;
    bool IsWebClip() const { return GifUrl.rfind("http", 0) == 0; }
};
