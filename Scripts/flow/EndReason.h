#pragma once
// Why a game ended, as the game-over dialog tells it and the runner's dump names it.

enum class EndReason { None, NoFit, TimeUp, Bomb };

// "noFit", "timeUp", "bomb"; nullptr for None (the game goes on).
inline const char* EndReasonName(EndReason r) {
    switch (r) {
        case EndReason::NoFit: return "noFit";
        case EndReason::TimeUp: return "timeUp";
        case EndReason::Bomb: return "bomb";
        case EndReason::None: break;
    }
    return nullptr;
}
