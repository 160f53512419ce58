#pragma once
// FNV-1a, 64 bits: a fixed, portable hash for seeds made from text and for digests of positions.
// Integers are fed as eight bytes, least significant first.
#include <cstdint>
#include <string_view>

namespace model {

class Fnv1a64 {
public:
    void Byte(uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001B3ULL;
    }
    void Text(std::string_view text) {
        for (const char c : text) Byte(static_cast<uint8_t>(c));
    }
    void Int(int64_t value) {
        const auto bits = static_cast<uint64_t>(value);
        for (int k = 0; k < 8; ++k) Byte(static_cast<uint8_t>(bits >> (8 * k)));
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

inline uint64_t HashText(std::string_view text) {
    Fnv1a64 h;
    h.Text(text);
    return h.Value();
}

}  // namespace model
