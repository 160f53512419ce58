#pragma once
// Holds the board-net template for the scene layout; it has no behaviour of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class NetsController : public tess::Component {
public:
    tess::Prefab netPrefabs;
};
