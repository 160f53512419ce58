#pragma once
// One seedable random source. The generator and the mappings to ranges are our own, so a seed gives
// the same game on every machine and standard library.
#include <cstdint>

namespace tess {

class Random {
public:
    explicit Random(uint64_t seed = 0x7e55a400ULL) { Seed(seed); }
    void Seed(uint64_t seed);

    // Integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b] (both ends reachable).
    float Range(float a, float b);
    uint32_t NextU32();

private:
    uint64_t state_[2] = {0, 0};
};

}  // namespace tess
