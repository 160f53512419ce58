#pragma once
#include <cstdint>

namespace assetgen {

// A fixed-seed generator for scattered decoration, so every run draws the same picture.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 1000000) / 1000000.0f; }

private:
    uint32_t s_;
};

}  // namespace assetgen
