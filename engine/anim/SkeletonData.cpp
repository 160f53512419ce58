/*
 * Builds a skeleton from JSON and computes its poses. FromJson reads the parts first, then the
 * animations, whose tracks refer to parts by index; the small readers throw FormatError with the
 * path of the bad value, and FromJson turns that into an error text. Sample starts from the setup
 * pose and overlays the keyed values for a given time, relying on the keys being sorted at load.
 * DrawOrder then ranks the sampled parts.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/Checked.h"

namespace tess {
namespace {
using nlohmann::json;

// Draw orders are small; far beyond this is not a file we made.
constexpr int kMaxOrder = 1'000'000;

// Used only inside this file: FromJson catches it, so callers see an empty result instead of an
// exception.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const json& j, const std::string& what) {
    if (!j.is_number()) throw FormatError(what + ": expected a number");
    // A double beyond float's range does not convert.
    const double d = j.get<double>();
    // Negated so that NaN, which fails every comparison, is rejected along with infinity.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) throw FormatError(what + ": out of range");
    return static_cast<float>(d);
}

// Going through float loses nothing within the allowed range, since float holds every whole number
// up to 16,777,216 exactly.
int WholeNumber(const json& j, const std::string& what) {
    const auto v = CheckedFloatToInt<int>(Number(j, what), -kMaxOrder, kMaxOrder);
    if (!v) throw FormatError(what + ": out of range");
    return *v;
}

Vec2 ReadVec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) throw FormatError(what + ": expected [x, y]");
    return {Number(j[0], what), Number(j[1], what)};
}

Color ReadColor(const json& j, const std::string& what) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FormatError(what + ": expected [r, g, b(, a)]");
    return {Number(j[0], what), Number(j[1], what), Number(j[2], what), j.size() == 4 ? Number(j[3], what) : 1.0f};
}

std::string ReadString(const json& j, const std::string& what) {
    if (!j.is_string()) throw FormatError(what + ": expected a string");
    return j.get<std::string>();
}

// Reads one keyed property of a track, using `read` for the values. A missing member gives an
// empty list, which the samplers take as "keep the setup value".
template <class T, class Read>
std::vector<Keyframe<T>> ReadKeys(const json& track, const char* member, const std::string& where, Read read) {
    std::vector<Keyframe<T>> keys;
    auto it = track.find(member);
    if (it == track.end()) return keys;
    const std::string what = where + "." + member;
    if (!it->is_array()) throw FormatError(what + ": expected a list of keys");
    for (const json& k : *it) {
        if (!k.is_object() || !k.contains("t") || !k.contains("v"))
            throw FormatError(what + ": a key needs \"t\" and \"v\"");
        const float t = Number(k["t"], what + ".t");
        if (t < 0) throw FormatError(what + ".t: negative time");
        keys.push_back({t, read(k["v"], what + ".v")});
    }
    // The samplers search by time, so file order does not matter except for equal times. There the
    // stable sort keeps file order and the last such key wins from that moment, which allows a
    // sudden jump: keys at 0, 1 and 1 blend towards the second, then switch to the third.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

// Linear between keys; the setup value before the first key, the last value after the last one.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, const T& setup) {
    if (keys.empty() || t < keys.front().time) return setup;
    // Finds the first key later than t. The check above guarantees a key at or before t, so `next
    // - 1` is valid. With keys at 1 and 3 and t 2, the blend fraction is 0.5; at exactly 1 it is
    // 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; });
    if (next == keys.end()) return keys.back().value;
    const Keyframe<T>& a = *(next - 1);
    const Keyframe<T>& b = *next;
    const float span = b.time - a.time;
    return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// Strings cannot be blended, so each value holds until the next key's time. Past the last key the
// search returns end(), and stepping back one gives the last key.
std::string StepKeys(const std::vector<Keyframe<std::string>>& keys, float t, const std::string& setup) {
    if (keys.empty() || t < keys.front().time) return setup;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe<std::string>& k) { return v < k.time; });
    return (next - 1)->value;
}

}  // namespace

// Fills a local SkeletonData and returns it only when everything has parsed, so one bad value
// rejects the whole skeleton. `error` may be null and is written only on failure.
std::optional<SkeletonData> SkeletonData::FromJson(const json& root, std::string* error) {
    try {
        if (!root.is_object()) throw FormatError("expected an object");
        auto parts = root.find("parts");
        if (parts == root.end() || !parts->is_array()) throw FormatError("parts: expected a list");
        SkeletonData data;
        std::map<std::string, size_t> index;
        for (size_t i = 0; i < parts->size(); ++i) {
            const json& p = (*parts)[i];
            const std::string where = "parts[" + std::to_string(i) + "]";
            if (!p.is_object()) throw FormatError(where + ": expected an object");
            SkeletonPart part;
            // A missing name becomes a JSON null here, so ReadString reports it like any other
            // non-string.
            part.name = ReadString(p.value("name", json()), where + ".name");
            if (index.count(part.name)) throw FormatError(where + ".name: duplicate part " + part.name);
            // A part without its own sprite entry uses its name as the sprite name.
            part.setup.sprite = p.contains("sprite") ? ReadString(p["sprite"], where + ".sprite") : part.name;
            if (p.contains("position")) part.setup.position = ReadVec2(p["position"], where + ".position");
            if (p.contains("scale")) part.setup.scale = ReadVec2(p["scale"], where + ".scale");
            if (p.contains("rotation")) part.setup.rotation = Number(p["rotation"], where + ".rotation");
            if (p.contains("color")) part.setup.color = ReadColor(p["color"], where + ".color");
            if (p.contains("order")) part.setup.order = WholeNumber(p["order"], where + ".order");
            // Must come before the push_back: the current size is the index this part will get,
            // and part.name is moved away by it.
            index[part.name] = data.parts_.size();
            data.parts_.push_back(std::move(part));
        }
        if (auto anims = root.find("animations"); anims != root.end()) {
            if (!anims->is_object()) throw FormatError("animations: expected an object");
            for (auto a = anims->begin(); a != anims->end(); ++a) {
                const std::string where = "animations." + a.key();
                if (!a->is_object()) throw FormatError(where + ": expected an object");
                AnimationData anim;
                anim.name = a.key();
                float last = 0;
                if (auto tracks = a->find("tracks"); tracks != a->end()) {
                    if (!tracks->is_object()) throw FormatError(where + ".tracks: expected an object");
                    for (auto t = tracks->begin(); t != tracks->end(); ++t) {
                        const std::string tw = where + ".tracks." + t.key();
                        auto pi = index.find(t.key());
                        if (pi == index.end()) throw FormatError(tw + ": no such part");
                        if (!t->is_object()) throw FormatError(tw + ": expected an object");
                        PartTracks pt;
                        // Sample uses this index without a bounds check; it is valid because it
                        // comes from the finished parts list.
                        pt.part = pi->second;
                        pt.position = ReadKeys<Vec2>(*t, "position", tw, ReadVec2);
                        pt.scale = ReadKeys<Vec2>(*t, "scale", tw, ReadVec2);
                        pt.rotation = ReadKeys<float>(*t, "rotation", tw, Number);
                        pt.alpha = ReadKeys<float>(*t, "alpha", tw, Number);
                        pt.color = ReadKeys<Color>(*t, "color", tw, ReadColor);
                        pt.sprite = ReadKeys<std::string>(*t, "sprite", tw, ReadString);
                        last = std::max({last, LastTime(pt.position), LastTime(pt.scale), LastTime(pt.rotation),
                                         LastTime(pt.alpha), LastTime(pt.color), LastTime(pt.sprite)});
                        anim.tracks.push_back(std::move(pt));
                    }
                }
                // Without an explicit duration the animation ends at its latest key in any track:
                // keys at 0.5 and 2 give 2, and no keys give 0. An explicit value may be shorter
                // or longer than that.
                anim.duration = a->contains("duration") ? Number((*a)["duration"], where + ".duration") : last;
                if (anim.duration < 0) throw FormatError(where + ".duration: negative");
                data.animations_[anim.name] = std::move(anim);
            }
        }
        return data;
    } catch (const FormatError& e) {
        if (error) *error = e.what();
    } catch (const json::exception& e) {
        // Errors thrown by the JSON library itself end in the same empty result.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

// The pointer leads into this object's own map, so the caller must keep the skeleton alive while
// using it.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, anim] : animations_) names.push_back(name);
    return names;
}

// Resets every part to its setup pose before applying tracks, so `out` can be reused between
// frames without values left over from an earlier pose. A null animation gives the plain setup
// pose. Draw order has no track and stays as set up.
void SkeletonData::Sample(const AnimationData* animation, float time, std::vector<PartPose>& out) const {
    out.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) out[i] = parts_[i].setup;
    if (!animation) return;
    for (const PartTracks& t : animation->tracks) {
        PartPose& p = out[t.part];
        const PartPose& s = parts_[t.part].setup;
        p.position = SampleKeys(t.position, time, s.position);
        p.scale = SampleKeys(t.scale, time, s.scale);
        p.rotation = SampleKeys(t.rotation, time, s.rotation);
        p.color = SampleKeys(t.color, time, s.color);
        // Runs after the color, because alpha keys override the alpha of color keys. Before the
        // first alpha key, the alpha just sampled from the color stays.
        if (!t.alpha.empty()) p.color.a = SampleKeys(t.alpha, time, p.color.a);
        p.sprite = StepKeys(t.sprite, time, s.sprite);
    }
}

// Returns indices into `pose`, lowest order first, and leaves the pose itself unsorted. Parts with
// equal order keep their list order: orders 1, 0, 1 give indices 1, 0, 2.
std::vector<size_t> SkeletonData::DrawOrder(const std::vector<PartPose>& pose) const {
    std::vector<size_t> order(pose.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pose[a].order < pose[b].order; });
    return order;
}

}  // namespace tess
