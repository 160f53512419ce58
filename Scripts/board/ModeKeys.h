#pragma once
// Where each mode keeps its unfinished game and its best in the preference store, and the name it
// goes by on the score server. Players' stores and the server hold these strings: they never change.
#include "Scripts/model/Mode.h"

struct ModeKeys {
    const char* gameData;
    const char* bestScore;
    const char* nameGame;
};

constexpr ModeKeys KeysOf(model::Mode mode) {
    switch (mode) {
        case model::Mode::Classic: return {"MapData0808", "BEST0808", "GemTiles2DTarsel"};
        case model::Mode::Big: return {"MapData", "BEST", "Block_mirkan_gemold"};
        case model::Mode::Timed: return {"MapData0808R", "BEST0808R", "GemTiles2DRTarsel"};
        case model::Mode::Bomb: break;
    }
    return {"MapData0808B", "BEST0808B", "GemTiles2DBTarsel"};
}
