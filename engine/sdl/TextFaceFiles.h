#pragma once
// The font file behind each text face, looked up once through fontconfig.
#include <array>
#include <filesystem>

#include "engine/scene/Render.h"

namespace tess {

struct TextFaceFiles {
    std::array<std::filesystem::path, 3> files;  // by TextFace; empty when no font was found
    const std::filesystem::path& For(TextFace face) const { return files[static_cast<size_t>(face)]; }
};

// Logs once which display face was found (or that titles fall back to the body face) and any face
// with no font at all.
TextFaceFiles FindTextFaceFiles();

}  // namespace tess
