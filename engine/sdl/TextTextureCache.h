#pragma once
// Least-recently-used index of rendered strings, bounded by entry count and pixel bytes, so a game
// that shows many distinct strings (scores, timers) keeps a fixed amount of texture memory.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Render.h"

namespace tess {

struct TextKey {
    std::string text;
    int pixelSize = 0;
    TextFace face = TextFace::Body;
    bool operator==(const TextKey&) const = default;
};

class TextTextureCache {
public:
    TextTextureCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

    // The texture for key, marked as most recently used; 0 when absent.
    TextureId Find(const TextKey& key);
    // Adds a texture and returns the textures pushed out to stay within bounds (never the new one).
    std::vector<TextureId> Insert(const TextKey& key, TextureId id, size_t bytes);

    size_t size() const { return order_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        TextKey key;
        TextureId id;
        size_t bytes;
    };
    struct KeyHash {
        size_t operator()(const TextKey& k) const;
    };
    using Order = std::list<Entry>;  // most recent first

    size_t maxEntries_, maxBytes_;
    size_t bytes_ = 0;
    Order order_;
    std::unordered_map<TextKey, Order::iterator, KeyHash> index_;
};

}  // namespace tess
