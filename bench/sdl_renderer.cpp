// Figures for the SDL backend: process start to first presented frame (child processes), and a frame
// of 300 sprites and 30 texts through SdlRenderBackend against bare SDL calls on the same textures.
//   options: --resources DIR (generated art; else made-up textures)  --frames N  --starts N
//            --accelerated (try the accelerated renderer; the default is the software renderer)
#include <SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

// Measures the SDL drawing path in two ways. The program starts itself again several times with a
// child flag; each child opens a window, presents a frame and writes one byte down a pipe, which
// the parent takes as the end of start-up. The parent then opens its own window and draws one
// fixed scene in alternating blocks, through SdlRenderBackend and through plain SDL calls, and
// prints both medians and their ratio. Both ways share the window, the textures and the scene, so
// the plain list is built from the scene once the backend has loaded its textures.
extern char** environ;

namespace tess {
namespace {

// MeasureStarts puts this on a child's command line and main branches on it before anything else.
// Without that branch a child would start children of its own.
constexpr const char* kChildFlag = "--first-frame-child";
constexpr int kSprites = 300;
constexpr int kTexts = 30;

struct BenchOptions {
    std::string resources;
    int frames = 300;
    int starts = 7;
    bool accelerated = false;
    bool child = false;
};

// Unknown arguments are skipped in silence. A value option given last without its value reads an
// empty string, which atoi turns into 0, so the clamps decide: a bare --frames gives 20 and a bare
// --starts gives 1.
BenchOptions Parse(int argc, char** argv) {
    BenchOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--resources")
            o.resources = next();
        else if (a == "--frames")
            o.frames = std::max(20, std::atoi(next().c_str()));
        else if (a == "--starts")
            o.starts = std::max(1, std::atoi(next().c_str()));
        else if (a == "--accelerated")
            o.accelerated = true;
        else if (a == kChildFlag)
            o.child = true;
    }
    return o;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Takes its own copy to sort, so the caller's samples keep their order. An even count gives the
// upper of the two middle values: index 150 of 300 samples.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A fixed little generator, so every run draws the same scene.
struct Lcg {
    uint32_t s = 12345;
    // The top 24 bits of the state over 2^24 give a value from 0 up to but not including 1; a
    // float holds 24 bits exactly, so nothing rounds up to 1. The state wraps modulo 2^32, which
    // unsigned arithmetic defines.
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

struct Scene {
    std::vector<DrawQuad> sprites;
    struct Text {
        std::string text;
        int size;
        TextFace face;
        Vec2 at;
    };
    std::vector<Text> texts;
};

// Returns at least one id, which MakeScene relies on when it takes an index modulo the list's
// size. Jewel files that are absent or fail to load are left out, and the made-up tiles are used
// only when not one was loaded.
std::vector<TextureId> LoadSprites(SdlRenderBackend& render, const std::string& resources) {
    std::vector<TextureId> ids;
    if (!resources.empty()) {
        for (int i = 0; i < 6; ++i) {
            const auto file = std::filesystem::path(resources) / "Sprites" / ("jewel_" + std::to_string(i) + ".png");
            if (std::filesystem::exists(file))
                if (TextureId id = render.LoadTexture(file)) ids.push_back(id);
        }
    }
    if (!ids.empty()) return ids;
    for (int k = 0; k < 6; ++k) {  // made-up 64 x 64 tiles with a soft edge
        std::vector<uint8_t> px;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32;
                const float d = std::max(std::abs(dx), std::abs(dy));
                // Alpha is either 0 or 255. At x = 1, d is 30.5 / 32 = 0.953 and the pixel is
                // clear; at x = 2 it is 0.922 and opaque. So a two-pixel border is transparent
                // around a 60 x 60 square.
                const auto a = static_cast<uint8_t>(d > 0.95f ? 0 : 255);
                px.insert(px.end(), {uint8_t(40 * k + x), uint8_t(200 - y * 2), uint8_t(60 + 30 * k), a});
            }
        ids.push_back(render.CreateTexture(64, 64, px));
    }
    return ids;
}

// The generator starts from the same state on each call, so the children and the parent build the
// same scene when they have the same textures and screen size. Adding or moving a call to Next()
// shifts every value drawn after it, and figures from before and after are then no longer of the
// same picture.
Scene MakeScene(const std::vector<TextureId>& sprites, int width, int height) {
    Scene scene;
    Lcg rng;
    for (int i = 0; i < kSprites; ++i) {
        DrawQuad q;
        q.texture = sprites[i % sprites.size()];
        const float size = 56 + 24 * rng.Next();
        // Braced initialisers are evaluated left to right, so x takes its random number before y.
        // Taking the size off the range keeps an unrotated sprite wholly on the screen.
        q.dst = {rng.Next() * (width - size), rng.Next() * (height - size), size, size};
        // The three conditions overlap on purpose of variety: of 300 sprites 30 are rotated, 43
        // are translucent and 24 are additive, and sprite 0 is all three. MakeBare carries over
        // just these properties, so a new one set here must be added there too.
        if (i % 10 == 0) q.rotation = 360 * rng.Next();
        if (i % 7 == 0) q.color = {1, 1, 1, 0.6f};
        if (i % 13 == 0) q.blend = BlendMode::Additive;
        scene.sprites.push_back(q);
    }
    // The 30 strings all differ, from "Score 1000" to "Score 2073", so no two texts can share a
    // rendered texture. Sizes run through 24, 32, 40 and 48, with 24 and 40 in the display face
    // and 32 and 48 in the body face.
    for (int i = 0; i < kTexts; ++i)
        scene.texts.push_back({"Score " + std::to_string(1000 + 37 * i),
                               24 + (i % 4) * 8,
                               i % 2 == 0 ? TextFace::Display : TextFace::Body,
                               {rng.Next() * (width - 200), rng.Next() * (height - 60)}});
    return scene;
}

void DrawOurs(SdlRenderBackend& render, const Scene& scene) {
    render.BeginFrame({0.1f, 0.12f, 0.2f, 1});
    for (const DrawQuad& q : scene.sprites) render.Draw(q);
    for (const Scene::Text& t : scene.texts) {
        DrawQuad q;
        // The text is asked for again on every frame, as a game would do, so the cost of finding
        // it is part of our figure; the bare loop has its textures ready.
        q.texture = render.RenderText(t.text, t.size, t.face);
        const TextureInfo info = render.Info(q.texture);
        q.dst = {t.at.x, t.at.y, static_cast<float>(info.width), static_cast<float>(info.height)};
        render.Draw(q);
    }
    render.EndFrame();
}

// The same picture with plain SDL calls on textures resolved beforehand, as a hand-written loop would.
struct BareItem {
    SDL_Texture* texture;
    SDL_FRect dst;
    double rotation;
    Uint8 alpha;
    SDL_BlendMode blend;
};

// Keeps the drawing order, sprites first and then texts, because overlapping blended items would
// otherwise give another picture. Only the alpha of the colour is carried over, which is enough
// while MakeScene leaves the other channels at 1: 0.6 becomes 0.6 * 255 + 0.5, cut to 153.
std::vector<BareItem> MakeBare(SdlRenderBackend& render, const Scene& scene) {
    std::vector<BareItem> items;
    for (const DrawQuad& q : scene.sprites)
        items.push_back({render.NativeTexture(q.texture),
                         {q.dst.x, q.dst.y, q.dst.width, q.dst.height},
                         q.rotation,
                         static_cast<Uint8>(q.color.a * 255 + 0.5f),
                         q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND});
    for (const Scene::Text& t : scene.texts) {
        const TextureId id = render.RenderText(t.text, t.size, t.face);
        const TextureInfo info = render.Info(id);
        items.push_back({render.NativeTexture(id),
                         {t.at.x, t.at.y, static_cast<float>(info.width), static_cast<float>(info.height)},
                         0,
                         255,
                         SDL_BLENDMODE_BLEND});
    }
    return items;
}

void DrawBare(SDL_Renderer* r, const std::vector<BareItem>& items) {
    // The clear colour of DrawOurs in bytes: 0.1, 0.12 and 0.2 times 255 are 25.5, 30.6 and 51,
    // rounded to 26, 31 and 51.
    SDL_SetRenderDrawColor(r, 26, 31, 51, 255);
    SDL_RenderClear(r);
    for (const BareItem& it : items) {
        // Colour, alpha and blend mode belong to the SDL texture, not to the copy. Many items
        // share a texture, so all three are set for each item; otherwise a translucent or additive
        // sprite would pass its state on to the next one.
        SDL_SetTextureColorMod(it.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(it.texture, it.alpha);
        SDL_SetTextureBlendMode(it.texture, it.blend);
        if (it.rotation == 0)
            SDL_RenderCopyF(r, it.texture, nullptr, &it.dst);
        else
            SDL_RenderCopyExF(r, it.texture, nullptr, &it.dst, it.rotation, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(r);
}

std::unique_ptr<SdlWindow> OpenBenchWindow(const BenchOptions& o) {
    SdlWindowOptions w;
    w.width = SdlWindow::kDesignWidth;
    w.height = SdlWindow::kDesignHeight;
    // With vsync on, presenting would wait for the display and the frame times would show its
    // refresh rate instead of the cost of drawing.
    w.vsync = false;
    w.software = !o.accelerated;
    std::string error;
    auto window = SdlWindow::Open(w, &error);
    if (!window) std::fprintf(stderr, "bench: no window: %s\n", error.c_str());
    return window;
}

// Child: opens the window, presents one frame, reports on stdout, then plays on for peak memory.
int RunChild(const BenchOptions& o) {
    auto window = OpenBenchWindow(o);
    if (!window) return 1;
    SdlRenderBackend render(*window);
    const auto sprites = LoadSprites(render, o.resources);
    const Scene scene = MakeScene(sprites, render.ScreenWidth(), render.ScreenHeight());
    DrawOurs(render, scene);
    const char ready = '1';
    // Sent only after DrawOurs has ended its frame, since the parent stops its clock on this byte.
    // It goes out through write() because stdout's buffer could hold it back on a pipe.
    if (write(STDOUT_FILENO, &ready, 1) != 1) return 1;
    for (int i = 0; i < 120; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        DrawOurs(render, scene);
    }
    return 0;
}

// A child that ends without sending its byte adds no start time, though its memory still counts
// towards the peak. If a pipe or a child cannot be made, the function returns without printing
// figures.
void MeasureStarts(const BenchOptions& o, const char* self) {
    std::vector<double> starts;
    long peakKb = 0;
    for (int run = 0; run < o.starts; ++run) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {self, kChildFlag};
        if (!o.resources.empty()) args.insert(args.end(), {"--resources", o.resources});
        if (o.accelerated) args.push_back("--accelerated");
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not grow or change from here
        // until the spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const double t0 = Now();
        const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or the read below would never see end of file when a
        // child dies before sending its byte.
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            // posix_spawn returns the error number itself and does not report through errno.
            std::fprintf(stderr, "bench: cannot start a child: %s\n", std::strerror(rc));
            return;
        }
        char byte = 0;
        const bool ok = read(fds[0], &byte, 1) == 1;
        const double t1 = Now();
        close(fds[0]);
        int status = 0;
        struct rusage usage {};
        // Waits for the remaining 120 frames too, so the peak covers steady drawing and the next
        // start does not compete with this child. Linux gives ru_maxrss in kilobytes.
        wait4(pid, &status, 0, &usage);
        if (ok) starts.push_back((t1 - t0) * 1000);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    std::printf("process start to first presented frame: median %.1f ms over %zu runs (min %.1f, max %.1f)\n",
                Median(starts), starts.size(), starts.empty() ? 0 : *std::min_element(starts.begin(), starts.end()),
                starts.empty() ? 0 : *std::max_element(starts.begin(), starts.end()));
    std::printf("peak RSS of a child drawing 120 frames of the scene: %.1f MB\n", peakKb / 1024.0);
}

void MeasureFrames(const BenchOptions& o) {
    auto window = OpenBenchWindow(o);
    if (!window) return;
    SdlRenderBackend render(*window);
    const auto sprites = LoadSprites(render, o.resources);
    const Scene scene = MakeScene(sprites, render.ScreenWidth(), render.ScreenHeight());
    DrawOurs(render, scene);  // fills the text cache
    const auto bare = MakeBare(render, scene);
    std::printf("renderer: %s, %d x %d, %d sprites + %d texts, %s\n", window->RendererName().c_str(),
                render.ScreenWidth(), render.ScreenHeight(), kSprites, kTexts,
                o.resources.empty() ? "made-up textures" : "generated art");

    std::vector<double> ours, plain;
    const int block = 10;
    for (int i = 0; i < 20; ++i) {  // warm up both
        DrawOurs(render, scene);
        DrawBare(window->renderer(), bare);
    }
    // Whole blocks are run, so --frames 25 measures 30 frames each way. Alternating short blocks
    // spreads a slow change in the machine's speed over both figures.
    for (int done = 0; done < o.frames; done += block) {
        for (int i = 0; i < block; ++i) {
            const double t0 = Now();
            DrawOurs(render, scene);
            ours.push_back((Now() - t0) * 1000);
        }
        for (int i = 0; i < block; ++i) {
            const double t0 = Now();
            DrawBare(window->renderer(), bare);
            plain.push_back((Now() - t0) * 1000);
        }
        // Events are drained between blocks, outside both timed spans, so that they neither pile
        // up nor count as drawing.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    const double mo = Median(ours), mb = Median(plain);
    std::printf("frame through SdlRenderBackend: median %.3f ms over %zu frames\n", mo, ours.size());
    std::printf("frame with bare SDL calls:      median %.3f ms over %zu frames\n", mb, plain.size());
    std::printf("ratio (ours / bare): %.3f  (goal <= 1.15)\n", mb > 0 ? mo / mb : 0);
}

}  // namespace
}  // namespace tess

int main(int argc, char** argv) {
    const tess::BenchOptions o = tess::Parse(argc, argv);
    if (o.child) return tess::RunChild(o);
    // The starts are measured before this process opens a window of its own, so the children do
    // not run beside it.
    tess::MeasureStarts(o, argc > 0 ? argv[0] : "bench");
    tess::MeasureFrames(o);
    return 0;
}
