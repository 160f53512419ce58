/*
 * Pairs a list in order of use with a hash index of iterators into it, and the two must change
 * together. Only ids are held here, so destroying the textures Insert returns is left to its
 * caller.
 */
#include "engine/sdl/TextTextureCache.h"

#include <functional>

namespace tess {

size_t TextTextureCache::KeyHash::operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= (static_cast<size_t>(k.pixelSize) * 4 + static_cast<size_t>(k.face)) + 0x9e3779b97f4a7c15ull + (h << 6) +
         (h >> 2);
    return h;
}

TextureId TextTextureCache::Find(const TextKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    // splice relinks the node without copying it, so the iterator stored in index_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->id;
}

std::vector<TextureId> TextTextureCache::Insert(const TextKey& key, TextureId id, size_t bytes) {
    std::vector<TextureId> evicted;
    if (auto it = index_.find(key); it != index_.end()) {  // replacing: the old texture goes
        evicted.push_back(it->second->id);
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    order_.push_front(Entry{key, id, bytes});
    index_[key] = order_.begin();
    bytes_ += bytes;
    // The newest entry stays even if it alone exceeds maxBytes_.
    while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Entry& last = order_.back();
        evicted.push_back(last.id);
        bytes_ -= last.bytes;
        // last refers into the list, so its key is used before pop_back destroys it.
        index_.erase(last.key);
        order_.pop_back();
    }
    return evicted;
}

}  // namespace tess
