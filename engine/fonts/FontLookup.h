#pragma once
// Finds installed font files by family through fontconfig, the desktop's own font list, so the game
// follows wherever the system keeps its fonts. Shared by the game's text drawing and the art
// generator's lettering, so both set titles in the same face.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _FcConfig;

namespace tess {

enum class FontWeight { Regular, Bold };

struct FoundFont {
    std::filesystem::path file;
    std::string family;  // as the font names itself
    size_t choice = 0;   // index of the family that matched in the list asked for
};

// The families the game sets its text in, best first; the last of each list is the plain fallback.
// Titles and numbers: rounded faces, then the body face.
const std::vector<std::string>& DisplayFamilies();
// Running text, names and notices.
const std::vector<std::string>& BodyFamilies();

class FontLookup {
public:
    // Loads the system's font configuration once; lookups are then quick.
    FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    bool ok() const { return config_ != nullptr; }
    // The first family of the list that is installed, at that weight (or the nearest weight the family
    // has); nullopt when none is. A family fontconfig would only stand in for does not count.
    std::optional<FoundFont> Find(const std::vector<std::string>& families, FontWeight weight) const;

private:
    struct ConfigDeleter {
        void operator()(_FcConfig* c) const;
    };
    std::unique_ptr<_FcConfig, ConfigDeleter> config_;
};

}  // namespace tess
