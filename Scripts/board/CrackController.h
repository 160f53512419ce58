#pragma once
// A looping crack animation in one jewel colour, shown on a cell of a line the held piece would clear.
// Drawn as a sprite flipbook of the "crack_<colour>_<frame>" frames.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class SpriteRenderer;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class CrackController : public tess::Component {
public:
    explicit CrackController(const BoardLayout& layout) : layout_(layout) {}

    enum class mColor { skyblue = 0, green = 1, pink = 2, red = 3, purple = 4, orange = 5 };
    static constexpr int FRAME_COUNT = 4;
    static constexpr double FRAME_TIME = 1.0 / 12.0;

    std::array<std::string, 6> mStatus = {"skyblue", "green", "pink", "red", "purple", "orange"};
    tess::SpriteRenderer* spr = nullptr;

    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetTransform(float scale, tess::Vec3 position, int idSprite);
    void Update() override;

    const std::string& CurrentAnimation() const { return current_; }
    int Frame() const { return frame_; }
    // Back to a new crack's state (no animation), before the pool hands it out again.
    void ResetForReuse();

private:
    void ShowFrame();
    std::string current_;
    int frame_ = 0;
    double clock_ = 0;
    const BoardLayout& layout_;
};
