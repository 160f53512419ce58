/*
 * Asks fontconfig for one font file per text face and stores each path in the slot numbered by
 * that face. If the font list cannot be loaded, all slots come back empty. A face without a match
 * is logged and skipped, so its slot stays empty while the other faces are still looked up.
 */
#include "engine/sdl/TextFaceFiles.h"

#include "engine/core/Log.h"
#include "engine/fonts/FontLookup.h"

namespace tess {

TextFaceFiles FindTextFaceFiles() {
    TextFaceFiles out;
    FontLookup lookup;
    if (!lookup.ok()) {
        Log::Error("text: fontconfig could not load the font list; no text");
        return out;
    }
    struct Want {
        TextFace face;
        const std::vector<std::string>& families;
        FontWeight weight;
        const char* what;
    };
    const Want wants[] = {{TextFace::Body, BodyFamilies(), FontWeight::Regular, "body"},
                          {TextFace::BodyBold, BodyFamilies(), FontWeight::Bold, "bold body"},
                          {TextFace::Display, DisplayFamilies(), FontWeight::Bold, "display"}};
    for (const Want& w : wants) {
        const std::optional<FoundFont> found = lookup.Find(w.families, w.weight);
        if (!found) {
            Log::Error(std::string("text: no font for the ") + w.what + " face (none of " + w.families.front() +
                       "... is installed: fonts-dejavu-core); that text is not drawn");
            continue;
        }
        out.files[static_cast<size_t>(w.face)] = found->file;
        // True when the match is the last family in the list: with three families, choice 2. Only
        // the display face is checked this way.
        if (w.face == TextFace::Display && found->choice + 1 == w.families.size())
            Log::Warning("text: no rounded display face (fonts-quicksand or fonts-comfortaa); titles use " +
                         found->family);
    }
    return out;
}

}  // namespace tess
