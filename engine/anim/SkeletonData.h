#pragma once
// Keyframe "skeleton" data: a flat list of sprite parts and named animations that key them.
//
// File format ("Anims/<name>.json" under Resources):
//   {
//     "parts": [
//       {"name": "body", "sprite": "crack_body",           // sprite name; defaults to the part's name
//        "position": [x, y], "scale": [sx, sy],            // skeleton units (1 = one world unit,
//        "rotation": degrees, "color": [r, g, b, a],       //  100 canvas pixels in the UI)
//        "order": 0},                                      // draw order, lower first; ties in list order
//       ...
//     ],
//     "animations": {
//       "animation": {
//         "duration": 1.0,                                 // seconds; defaults to the last key's time
//         "tracks": {
//           "body": {
//             "position": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [0, 0.2]}],
//             "scale":    [{"t": 0, "v": [1, 1]}],
//             "rotation": [{"t": 0, "v": 0}],
//             "color":    [{"t": 0, "v": [1, 1, 1, 1]}],
//             "alpha":    [{"t": 0, "v": 1}],              // applied after colour
//             "sprite":   [{"t": 0.2, "v": "crack_2"}]     // swaps at the key, no blending
//           }
//         }
//       }
//     }
//   }
// Every member but "parts" is optional. Key values are absolute (they replace the setup value). Between
// keys values are interpolated linearly; before a track's first key the part holds its setup value and
// after the last key the last value.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tess {

struct PartPose {
    std::string sprite;
    Vec2 position{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    Color color = Color::White();
    int order = 0;
};

struct SkeletonPart {
    std::string name;
    PartPose setup;
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct PartTracks {
    size_t part = 0;  // index into the parts
    std::vector<Keyframe<Vec2>> position, scale;
    std::vector<Keyframe<float>> rotation, alpha;
    std::vector<Keyframe<Color>> color;
    std::vector<Keyframe<std::string>> sprite;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<PartTracks> tracks;
};

class SkeletonData {
public:
    // nullopt with *error naming the member when the JSON does not follow the format.
    static std::optional<SkeletonData> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    const std::vector<SkeletonPart>& Parts() const { return parts_; }
    const AnimationData* FindAnimation(const std::string& name) const;
    std::vector<std::string> AnimationNames() const;

    // The pose at `time` seconds into `animation` (the setup pose when it is null), one entry per part.
    void Sample(const AnimationData* animation, float time, std::vector<PartPose>& out) const;
    // Part indices in drawing order.
    std::vector<size_t> DrawOrder(const std::vector<PartPose>& pose) const;

private:
    std::vector<SkeletonPart> parts_;
    std::map<std::string, AnimationData> animations_;
};

}  // namespace tess
