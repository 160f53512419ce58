// assetgen: draws every sprite and synthesises every sound the game ships, the same bytes on every run.
//   assetgen OUTDIR                 write what changed under OUTDIR
//   assetgen OUTDIR --sheet FILE    also lay every sprite on one PNG for looking at
//   assetgen --check OUTDIR         regenerate in memory and report files that differ
//   assetgen --loudness             print the level of every sound and music loop, write nothing
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "art.h"
#include "asset_store.h"
#include "audio_gen.h"
#include "engine/fonts/FontLookup.h"
#include "png_writer.h"
#include "sprite_set.h"
#include "text.h"

namespace {

using namespace assetgen;

int usage() {
    std::fprintf(stderr, "usage: assetgen OUTDIR [--sheet FILE] | assetgen --check OUTDIR | assetgen --loudness\n");
    return 2;
}

std::vector<RenderedSound> renderAudio() {
    std::vector<RenderedSound> all = renderSounds();
    for (RenderedSound& m : renderMusic()) all.push_back(std::move(m));
    return all;
}

template <typename Draw>
std::future<SpriteSet> drawAsync(Draw draw) {
    return std::async(std::launch::async, [draw] {
        SpriteSet s;
        draw(s);
        return s;
    });
}

// Work is spread over threads, but each thread fills its own list and the lists are joined in a fixed
// order, so the output never depends on timing. Lettering stays on this thread: SDL_ttf is not
// thread-safe.
// The font file the game itself uses for a face, so baked lettering matches the live text; an empty
// path (blank lettering, one line from the renderer) when none is installed.
std::string fontFile(const tess::FontLookup& fonts, const std::vector<std::string>& families, const char* what) {
    const std::optional<tess::FoundFont> found = fonts.Find(families, tess::FontWeight::Bold);
    if (!found) {
        std::fprintf(stderr, "assetgen: no font for the %s face (install fonts-dejavu-core)\n", what);
        return "";
    }
    if (found->choice + 1 == families.size() && families.size() > 1)
        std::fprintf(stderr, "assetgen: no rounded display face (fonts-quicksand); titles use %s\n",
                     found->family.c_str());
    return found->file.string();
}

SpriteSet drawAll(TextRenderer& display, TextRenderer& body) {
    auto board = drawAsync(drawBoardArt);
    auto items = drawAsync(drawItemArt);
    auto panels = drawAsync(drawPanelArt);
    auto stats = drawAsync(drawStatsArt);
    SpriteSet buttons, lettering, promo;
    drawButtonArt(buttons, display);
    drawLetteringArt(lettering, display, body);
    drawPromoArt(promo, display);
    SpriteSet all = board.get();
    all.append(items.get());
    all.append(std::move(buttons));
    all.append(panels.get());
    all.append(stats.get());
    all.append(std::move(lettering));
    all.append(std::move(promo));
    return all;
}

std::vector<GeneratedFile> encodeAll(const SpriteSet& sprites) {
    const auto& list = sprites.all();
    std::vector<GeneratedFile> files(list.size());
    const size_t workers = 4;
    std::vector<std::future<void>> jobs;
    for (size_t w = 0; w < workers; ++w)
        jobs.push_back(std::async(std::launch::async, [&, w] {
            for (size_t i = w; i < list.size(); i += workers)
                files[i] = {"Sprites/" + list[i].name + ".png", encodePng(list[i].image)};
        }));
    for (auto& j : jobs) j.get();
    return files;
}

// The desktop icon at the sizes the icon theme asks for: Icons/48.png to Icons/512.png.
std::vector<GeneratedFile> encodeIcons() {
    std::vector<GeneratedFile> files;
    for (int size : {48, 64, 128, 256, 512})
        files.push_back({"Icons/" + std::to_string(size) + ".png", encodePng(appIcon(size))});
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetPath;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--loudness" && argc == 2) {
            std::fputs(loudnessTable(renderAudio()).c_str(), stdout);
            return 0;
        }
        if (a == "--check" && i + 1 < argc && outDir.empty()) {
            check = true;
            outDir = argv[++i];
        } else if (a == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (!a.empty() && a[0] != '-' && outDir.empty()) {
            outDir = a;
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    // Load the PNG codec once here, before encoder threads use it.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        std::fprintf(stderr, "assetgen: PNG support did not start (%s)\n", IMG_GetError());

    int status = 0;
    {
        auto audio = std::async(std::launch::async, [] { return encodeSounds(renderAudio()); });
        const tess::FontLookup fonts;
        TextRenderer display(fontFile(fonts, tess::DisplayFamilies(), "display"));
        TextRenderer body(fontFile(fonts, tess::BodyFamilies(), "body"));
        SpriteSet sprites = drawAll(display, body);
        std::vector<GeneratedFile> pngs = encodeAll(sprites);
        for (GeneratedFile& f : encodeIcons()) pngs.push_back(std::move(f));

        AssetStore store(outDir, check);
        for (const GeneratedFile& f : pngs) {
            if (f.bytes.empty()) {
                std::fprintf(stderr, "assetgen: %s could not be encoded\n", f.path.c_str());
                status = 1;
                continue;
            }
            store.put(f.path, f.bytes);
        }
        std::string manifest = sprites.manifestJson();
        store.put("Sprites/sprites.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
        for (const GeneratedFile& f : audio.get()) store.put(f.path, f.bytes);

        if (!sheetPath.empty()) {
            AssetStore direct("", false);
            direct.put(sheetPath, encodePng(sprites.contactSheet(body)));
            if (direct.failed()) status = 1;
        }

        if (check) {
            for (const std::string& m : store.mismatches()) std::printf("assetgen: differs: %s\n", m.c_str());
            std::printf("assetgen: checked %d files in %s, %zu differ\n", store.total(), outDir.c_str(),
                        store.mismatches().size());
            if (!store.mismatches().empty()) status = 1;
        } else {
            std::printf("assetgen: %zu sprites, %d files, %d written, %d unchanged%s\n", sprites.all().size(),
                        store.total(), store.written(), store.total() - store.written() - store.failed(),
                        store.failed() ? ", some FAILED" : "");
            if (store.failed()) status = 1;
        }
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
