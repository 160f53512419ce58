/*
 * Sets the engine's target frame rate to 60 on Awake.
 */
#include "AdController/Script/StartController.h"

#include "engine/scene/Engine.h"

void StartController::Awake() { GetEngine().time.targetFrameRate = FRAME_RATE; }
