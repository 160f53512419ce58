/*
 * Turns an ordered list of family names into an installed font file by asking fontconfig for each
 * name in turn. The configuration is loaded once, in the constructor, and Find reuses it for each
 * query. The first family that passes the name check wins, and its index is returned with the
 * path.
 */
#include "engine/fonts/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace tess {

const std::vector<std::string>& DisplayFamilies() {
    static const std::vector<std::string> families = {"Quicksand", "Comfortaa", "DejaVu Sans"};
    return families;
}

const std::vector<std::string>& BodyFamilies() {
    static const std::vector<std::string> families = {"DejaVu Sans"};
    return families;
}

void FontLookup::ConfigDeleter::operator()(_FcConfig* c) const { FcConfigDestroy(c); }

FontLookup::FontLookup() : config_(FcInitLoadConfigAndFonts()) {}

namespace {

// The family names a matched font answers to (a font may carry several, such as "Quicksand" and
// "Quicksand Light").
bool AnswersTo(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    // A font stores its family names as indexed values, so this walks them until an index has
    // none. Case is ignored: "dejavu sans" would match "DejaVu Sans".
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

}  // namespace

std::optional<FoundFont> FontLookup::Find(const std::vector<std::string>& families, FontWeight weight) const {
    if (!config_) return std::nullopt;
    for (size_t k = 0; k < families.size(); ++k) {
        FcPattern* want = FcPatternCreate();
        if (!want) return std::nullopt;
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(families[k].c_str()));
        FcPatternAddInteger(want, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
        // Both substitution calls must come before FcFontMatch, which expects a pattern with the
        // configured rules and defaults filled in.
        FcConfigSubstitute(config_.get(), want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result = FcResultNoMatch;
        FcPattern* got = FcFontMatch(config_.get(), want, &result);
        FcPatternDestroy(want);
        if (!got) continue;
        std::optional<FoundFont> found;
        FcChar8* file = nullptr;
        FcChar8* name = nullptr;
        // fontconfig always offers its best stand-in; only the family itself will do.
        if (AnswersTo(got, families[k]) && FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(got, FC_FAMILY, 0, &name) == FcResultMatch)
            found = FoundFont{reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(name), k};
        // The strings read above point into this pattern, so it is destroyed only after FoundFont
        // has copied them.
        FcPatternDestroy(got);
        if (found) return found;
    }
    return std::nullopt;
}

}  // namespace tess
