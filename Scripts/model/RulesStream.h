#pragma once
// The stream the rules draw from: SplitMix64, fully specified, so a seed gives the same game on every
// machine, compiler and standard library. Only the rules draw from it (deals, items, the continuation's
// corner); effects such as shakes take their own source, so a game replays from its seed and its moves.
#include <cstdint>

namespace model {

class RulesStream {
public:
    explicit RulesStream(uint64_t seed = 0) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // [a, b), a when b <= a: the top 32 bits of the next value times the span, shifted down by 32.
    int Range(int a, int b) {
        if (b <= a) return a;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        const uint64_t r = ((Next() >> 32) * span) >> 32;
        return static_cast<int>(a + static_cast<int64_t>(r));
    }

    // The whole state: a stream made from it goes on exactly where this one is.
    uint64_t State() const { return state_; }

private:
    uint64_t state_;
};

}  // namespace model
