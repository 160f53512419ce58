#include "engine/scene/ui/UIFocus.h"

#include <algorithm>

#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/FocusNavigation.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UITargets.h"

namespace tess {
namespace {

// How many covered widgets the focus remembers to come back to (dialogs over dialogs).
constexpr size_t kRememberDepth = 8;
// Where a widget is tested for being on top, as fractions of its rect: the centre first.
constexpr Vec2 kProbes[] = {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}};

struct Move {
    Action action;
    FocusDirection direction;
};
constexpr Move kMoves[] = {{Action::MoveLeft, FocusDirection::Left},
                           {Action::MoveRight, FocusDirection::Right},
                           {Action::MoveUp, FocusDirection::Up},
                           {Action::MoveDown, FocusDirection::Down}};
constexpr Action kNavigation[] = {Action::MoveLeft, Action::MoveRight, Action::MoveUp, Action::MoveDown,
                                  Action::Next,     Action::Previous,  Action::Confirm};

bool Contains(const std::vector<const void*>& keys, const void* k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

Rect ScreenBox(const UIGeometry& g, const UIScreen& screen) {
    const Rect& r = g.rect;
    const Vec2 corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = screen.ToScreen(g.xform.Map(corners[i]));
        x0 = i ? std::min(x0, p.x) : p.x;
        x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<UIFocus::Candidate> UIFocus::Reachable(const UITargets& targets, const UIScreen& screen) const {
    std::vector<Candidate> out;
    for (const UISelectableVisit& v : targets.Selectables()) {
        Selectable* s = v.selectable;
        if (!s->Usable() || s->focusRole == FocusRole::Skip || !v.interactable || !v.blocksRaycasts) continue;
        const Rect& r = v.geometry.rect;
        for (Vec2 f : kProbes) {
            const Vec2 point = v.geometry.xform.Map({r.x + r.width * f.x, r.y + r.height * f.y});
            const UITarget* top = targets.TopAt(point);
            if (top && top->interactable && HandlerOf(top->node) == s) {
                out.push_back({s, ScreenBox(v.geometry, screen)});
                break;
            }
        }
    }
    return out;
}

Selectable* UIFocus::Choose(const std::vector<Candidate>& all, const std::vector<const void*>& before) const {
    if (all.empty()) return nullptr;
    // Front-most first: the later a widget is drawn, the nearer the player it is.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->selectable->focusRole == FocusRole::First && !Contains(before, it->selectable)) return it->selectable;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->selectable->focusRole == FocusRole::First) return it->selectable;
    std::vector<Rect> boxes;
    for (const Candidate& c : all) boxes.push_back(c.box);
    if (hasLastCentre_) return all[NearestTo(boxes, lastCentre_)].selectable;
    return all[ReadingOrder(boxes).front()].selectable;
}

bool UIFocus::WorthComingBackTo(const Selectable& s) {
    // Covered by something in front, or hidden by itself while its screen stays (a button that gives way
    // to a field); not one whose whole dialog closed.
    if (s.Usable()) return true;
    const Node& n = s.GetNode();
    return s.enabled && !n.activeSelf() && (!n.Parent() || n.Parent()->ActiveInHierarchy());
}

void UIFocus::Remember(Selectable* s) {
    std::erase_if(returnTo_, [s](const Ref<Selectable>& r) { return r.get() == s; });
    returnTo_.emplace_back(s);
    if (returnTo_.size() > kRememberDepth) returnTo_.erase(returnTo_.begin());
}

const UIFocus::Candidate* UIFocus::Find(const std::vector<Candidate>& all, const Selectable* s) {
    for (const Candidate& c : all)
        if (c.selectable == s) return &c;
    return nullptr;
}

void UIFocus::Follow(const std::vector<Candidate>& all) {
    Selectable* before = focused_.get();
    if (before && Find(all, before)) {
        // A default that has just appeared (a dialog without a backdrop) takes the focus.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->selectable->focusRole != FocusRole::First || Contains(reachable_, it->selectable)) continue;
            focused_ = Ref<Selectable>(it->selectable);
            return;
        }
        return;
    }
    // Covered, hidden or gone: back to a widget it left for a dialog, if that shows again.
    for (size_t i = returnTo_.size(); i-- > 0;) {
        Selectable* s = returnTo_[i].get();
        if (!Find(all, s)) continue;
        returnTo_.erase(returnTo_.begin() + static_cast<std::ptrdiff_t>(i), returnTo_.end());
        focused_ = Ref<Selectable>(s);
        return;
    }
    if (before && WorthComingBackTo(*before)) Remember(before);
    focused_ = Ref<Selectable>(Choose(all, reachable_));
}

Selectable* UIFocus::Update(Input& input, const UITargets& targets, const UIScreen& screen) {
    const bool used = input.AnyActionThisFrame();
    if (!awake_ && !used) return nullptr;
    awake_ = true;

    const std::vector<Candidate> all = Reachable(targets, screen);
    std::erase_if(returnTo_, [](const Ref<Selectable>& r) { return !r; });
    // While the ring is hidden the focus stays where the pointer left it (nowhere, after a press on
    // nothing) until a key wants it again.
    if (shown_ || used) Follow(all);
    reachable_.clear();
    for (const Candidate& c : all) reachable_.push_back(c.selectable);

    const bool reveal = used && !shown_;
    if (used) shown_ = true;
    bool navigation = false;
    for (Action a : kNavigation) navigation = navigation || input.ActionPressed(a, RepeatMode::WithRepeats);
    Selectable* confirmed = nullptr;
    if (reveal && focused_ && navigation) {
        // The first key only shows where the focus is.
        for (Action a : kNavigation) input.ConsumeAction(a);
    } else if (focused_) {
        confirmed = Navigate(input, all);
    }
    if (const Candidate* c = Find(all, focused_.get())) {
        lastCentre_ = CentreOf(c->box);
        hasLastCentre_ = true;
    }
    return confirmed;
}

Selectable* UIFocus::Navigate(Input& input, const std::vector<Candidate>& all) {
    std::vector<Rect> boxes;
    size_t at = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        boxes.push_back(all[i].box);
        if (all[i].selectable == focused_.get()) at = i;
    }
    if (at == all.size()) return nullptr;
    for (const Move& m : kMoves) {
        if (!input.ActionPressed(m.action, RepeatMode::WithRepeats)) continue;
        // One step a frame, even with two arrows down; the focus owns them all while it is here.
        for (const Move& other : kMoves) input.ConsumeAction(other.action);
        if (auto to = NearestInDirection(boxes, at, m.direction)) at = *to;
        break;
    }
    const bool next = input.ActionPressed(Action::Next, RepeatMode::WithRepeats);
    const bool previous = input.ActionPressed(Action::Previous, RepeatMode::WithRepeats);
    if (next != previous) {
        const std::vector<size_t> order = ReadingOrder(boxes);
        const size_t pos = static_cast<size_t>(std::find(order.begin(), order.end(), at) - order.begin());
        const size_t n = order.size();
        at = order[next ? (pos + 1) % n : (pos + n - 1) % n];
    }
    if (next || previous) {
        input.ConsumeAction(Action::Next);
        input.ConsumeAction(Action::Previous);
    }
    focused_ = Ref<Selectable>(all[at].selectable);
    if (!input.ActionPressed(Action::Confirm)) return nullptr;
    input.ConsumeAction(Action::Confirm);
    return focused_.get();
}

void UIFocus::PointerPressed(Selectable* pressed) {
    shown_ = false;
    const bool takes = pressed && pressed->Usable() && pressed->focusRole != FocusRole::Skip;
    focused_ = Ref<Selectable>(takes ? pressed : nullptr);
}

void UIFocus::SetFocus(Selectable* s) {
    awake_ = true;
    focused_ = Ref<Selectable>(s);
}

}  // namespace tess
