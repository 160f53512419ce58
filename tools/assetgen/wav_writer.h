#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// 16-bit PCM mono RIFF/WAVE bytes; samples are clamped to -1..1.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace assetgen
