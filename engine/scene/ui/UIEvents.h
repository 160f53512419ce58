#pragma once
// Placeholder until the UI event system lands (its author replaces this file freely).
namespace tess {
class Input;
class Scene;
class UIEvents {
public:
    void Process(Input&, Scene&) {}
    bool PointerOverUI() const { return false; }
};
}  // namespace tess
