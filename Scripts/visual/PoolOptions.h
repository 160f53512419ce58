#pragma once
// How a pool hands out an object: one of its free ones only, or a new copy of its template when none is
// free; and whether the object then hangs under the pool's node or at the scene's root.
enum class PoolSource { FreeOrNew, FreeOnly };
enum class PoolPlace { UnderPool, SceneRoot };
