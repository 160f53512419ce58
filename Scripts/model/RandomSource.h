#pragma once
// What the rules need of a random source: uniform integers in [a, b), a when b <= a. The game's one
// seeded generator satisfies it as it is, so the rules draw from the same stream as everything else and
// a seed replays a whole game.
#include <concepts>

namespace model {

template <class R>
concept RandomSource = requires(R& random, int a, int b) {
    { random.Range(a, b) } -> std::convertible_to<int>;
};

}  // namespace model
