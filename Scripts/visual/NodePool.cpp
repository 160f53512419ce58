/*
 * Records how a tree of nodes looks, puts that look back later, and stops whatever runs on such a
 * tree. Recording and stopping walk the live tree through one helper, while restoring goes through
 * the recorded lists, so a node added after the recording is left as it is.
 */
#include "Scripts/visual/NodePool.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
template <class Fn>
void ForEachNode(tess::Node& root, const Fn& fn) {
    fn(root);
    for (const auto& child : root.Children()) ForEachNode(*child, fn);
}
}  // namespace

NodeLook NodeLook::Of(tess::Node& root) {
    NodeLook look;
    ForEachNode(root, [&look](tess::Node& n) {
        look.parts_.push_back(
            {tess::Ref<tess::Node>(&n), n.localPosition, n.localScale, n.localRotation, n.activeSelf()});
        // Components other than sprites and texts are not recorded; their own fields are left to
        // ResetForReuse.
        for (const auto& c : n.Components()) {
            if (auto* s = dynamic_cast<tess::SpriteRenderer*>(c.get()))
                look.sprites_.push_back({tess::Ref<tess::SpriteRenderer>(s), s->sprite, s->color});
            if (auto* t = dynamic_cast<tess::TextMesh*>(c.get()))
                look.texts_.push_back({tess::Ref<tess::TextMesh>(t), t->text, t->color});
        }
    });
    return look;
}

void NodeLook::Restore() const {
    // The lists hold handles, so a part destroyed since the recording comes back null and is
    // skipped.
    for (const Part& p : parts_)
        if (tess::Node* n = p.node.get()) {
            n->localPosition = p.position;
            n->localScale = p.scale;
            n->localRotation = p.rotation;
            n->SetActive(p.active);
        }
    for (const SpriteLook& s : sprites_)
        if (tess::SpriteRenderer* r = s.renderer.get()) {
            r->sprite = s.sprite;
            r->color = s.color;
        }
    for (const TextLook& t : texts_)
        if (tess::TextMesh* m = t.mesh.get()) {
            m->text = t.text;
            m->color = t.color;
        }
}

void StopEverythingOn(tess::Node& root) {
    ForEachNode(root, [](tess::Node& n) {
        tess::tw::KillTweens(n);
        for (const auto& c : n.Components()) {
            // A tween can be bound to a component instead of its node, so each component is also
            // passed as an owner.
            c->GetEngine().tweens.Kill(static_cast<const tess::Object*>(c.get()));
            c->CancelInvoke();
        }
    });
}
