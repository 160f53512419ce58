// assetgen: draws every sprite and synthesises every sound the game ships, the same bytes on every run.
//   assetgen OUTDIR                 write what changed under OUTDIR
//   assetgen OUTDIR --sheet FILE    also lay every sprite on one PNG for looking at
//   assetgen --check OUTDIR         regenerate in memory and report files that differ
#include <SDL.h>

#include <cstdio>
#include <string>

#include "art.h"
#include "asset_store.h"
#include "audio_gen.h"
#include "png_writer.h"
#include "sprite_set.h"
#include "text.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int usage() {
    std::fprintf(stderr, "usage: assetgen OUTDIR [--sheet FILE] | assetgen --check OUTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetPath;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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

    using namespace assetgen;
    int status = 0;
    {
        TextRenderer text(kFont);
        SpriteSet sprites;
        drawBoardArt(sprites);
        drawItemArt(sprites);
        drawButtonArt(sprites, text);
        drawPanelArt(sprites);
        drawLetteringArt(sprites, text);
        drawPromoArt(sprites, text);

        AssetStore store(outDir, check);
        for (const Sprite& s : sprites.all()) store.put("Sprites/" + s.name + ".png", encodePng(s.image));
        std::string manifest = sprites.manifestJson();
        store.put("Sprites/sprites.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
        makeSounds(store);
        makeMusic(store);

        if (!sheetPath.empty()) {
            std::vector<uint8_t> png = encodePng(sprites.contactSheet(text));
            AssetStore direct("", false);
            direct.put(sheetPath, png);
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
    SDL_Quit();
    return status;
}
