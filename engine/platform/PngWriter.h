#pragma once
// PNG encoding of 24-bit RGB rows (top row first), for screenshots. Stored (uncompressed) deflate
// blocks keep it free of a compression library; every PNG reader accepts them.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tess {

std::vector<uint8_t> EncodePngRGB(const std::vector<uint8_t>& rgb, int width, int height);
bool WritePngRGB(const std::filesystem::path& file, const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace tess
