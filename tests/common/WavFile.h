/*
 * Writes a 44-byte RIFF header field by field, then the sine samples one at a time. The header's
 * sizes come from the sample count, known before any audio is written, so nothing is patched
 * afterwards.
 */
#pragma once
// A 16-bit mono 44.1 kHz PCM WAV tone of a given length, written for sound tests.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tess::testing {

namespace wav_detail {
// Writes the value's bytes in host order, which matches WAV's little-endian fields on a
// little-endian machine. T sets the field's width.
template <class T>
void Put(std::ofstream& out, T v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
}  // namespace wav_detail

inline void WriteWav(const std::filesystem::path& file, double seconds, double hz = 440.0) {
    using wav_detail::Put;
    const uint32_t rate = 44100;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // Leaves out the first 8 header bytes: 0.5 s is 22050 samples, so 36 + 44100 = 44136.
    Put<uint32_t>(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);  // PCM
    Put<uint16_t>(out, 1);  // mono
    Put<uint32_t>(out, rate);
    Put<uint32_t>(out, rate * 2);
    Put<uint16_t>(out, 2);
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        Put<int16_t>(out, static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate)));
}

}  // namespace tess::testing
