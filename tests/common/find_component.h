#pragma once
// The first component of type T in a scene (persistent ones included), or null: how a test reaches a
// part of a screen it did not build itself.
#include "engine/scene/Scene.h"

template <class T>
T* FindComponent(tess::Scene& scene) {
    T* found = nullptr;
    scene.ForEachComponent([&found](tess::Component& c) {
        if (!found) found = dynamic_cast<T*>(&c);
    });
    return found;
}
