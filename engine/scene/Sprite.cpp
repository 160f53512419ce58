/*
 * Turns sprite names into cached Sprite values. The first Get that misses the cache reads the
 * shared metadata, then each miss loads its texture and overlays the ppu and borders found under
 * that name.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace tess {

void SpriteLibrary::LoadMetadata() {
    // Set before reading, so a missing or malformed file is not read again on each cache miss.
    metaLoaded_ = true;
    auto text = resources_->LoadText("Sprites/sprites");
    if (!text) return;
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json || !json->is_object()) {
        Log::Warning("Sprites/sprites.json ignored: " + (error.empty() ? std::string("not an object") : error));
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (!it.value().is_object()) continue;
        float ppu = 200;
        std::array<float, 4> border{0, 0, 0, 0};
        if (auto p = it.value().find("ppu"); p != it.value().end() && p->is_number()) ppu = p->get<float>();
        if (auto b = it.value().find("border"); b != it.value().end() && b->is_array() && b->size() == 4)
            for (size_t i = 0; i < 4; ++i)
                if ((*b)[i].is_number()) border[i] = (*b)[i].get<float>();
        // Sprite sizes divide by ppu, so an entry with zero or a negative value is dropped whole,
        // border included, and the sprite keeps its defaults.
        if (ppu > 0) meta_[it.key()] = {ppu, border};
    }
}

bool SpriteLibrary::Has(const std::string& name) {
    return cache_.count(name) > 0 || resources_->Find("Sprites/" + name, {".png"}).has_value();
}

const Sprite& SpriteLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!metaLoaded_) LoadMetadata();
    Sprite s;
    s.name = name;
    if (auto file = resources_->Find("Sprites/" + name, {".png"})) {
        s.texture = render_->LoadTexture(*file);
        const TextureInfo info = render_->Info(s.texture);
        s.width = info.width;
        s.height = info.height;
    }
    if (!s.texture) Log::Warning("sprite not found: " + name);
    if (auto m = meta_.find(name); m != meta_.end()) {
        s.ppu = m->second.first;
        for (int i = 0; i < 4; ++i) s.border[i] = m->second.second[i];
    }
    // Missing sprites are cached too, which limits the warning to one per name. Map elements do
    // not move on later inserts, so returned references stay valid.
    return cache_.emplace(name, s).first->second;
}

}  // namespace tess
