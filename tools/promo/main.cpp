// Writes the promo clips of our other games as looping animated GIFs: tessaroo-promogen OUT_DIR.
// Every pixel comes from the frame number alone, so the files are the same on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gif_writer.h"

namespace {

// 24 frames of 8 hundredths make a loop of 1.92 seconds.
constexpr int W = 160, H = 96, FRAMES = 24, DELAY = 8;
constexpr double PI = 3.14159265358979323846;

using Painter = std::function<uint8_t(int x, int y, int frame)>;

// A sparse, scattered star field.
bool Star(int x, int y) {
    // Unsigned arithmetic makes the overflow wrap predictably. The hash uses position alone, so
    // stars stay put from frame to frame.
    return ((static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u)) % 173u == 0;
}

bool InCircle(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Palettes: index 0 the sky, then the scene's colours.
const std::vector<promo::Rgb> kLanternPalette = {{18, 22, 60},   {30, 36, 88},    {255, 214, 102},
                                                 {255, 160, 60}, {250, 250, 255}, {70, 40, 30}};
const std::vector<promo::Rgb> kPlanetPalette = {{8, 6, 24},      {90, 200, 255},  {40, 120, 220},
                                                {230, 230, 240}, {255, 255, 255}, {60, 200, 120}};
const std::vector<promo::Rgb> kPebblePalette = {{240, 232, 214}, {190, 170, 140}, {120, 160, 110},
                                                {200, 110, 90},  {110, 130, 190}, {90, 80, 70}};

uint8_t Lantern(int x, int y, int f) {
    const double t = 2 * PI * f / FRAMES;
    // t makes one full turn over the clip, so the frame after the last would match the first and
    // the loop has no jump. The doubled angle in cy bends the path into a figure of eight.
    const double cx = W / 2 + 30 * std::sin(t), cy = 50 + 8 * std::sin(2 * t);
    // The first match wins, so the tests run front to back; the smaller disc must come before the
    // larger one that contains it.
    if (InCircle(x, y, cx, cy, 11)) return 2;
    if (InCircle(x, y, cx, cy, 15)) return 3;
    if (y > 84) return 5;
    // Each star switches on or off every 4 frames. The cycle of 8 divides 24, so the twinkle loops
    // cleanly too.
    if (Star(x, y) && ((x + f) / 4) % 2 == 0) return 4;
    return y < 40 ? 0 : 1;
}

uint8_t Planet(int x, int y, int f) {
    const double t = 2 * PI * f / FRAMES;
    const double mx = W / 2 + 52 * std::cos(t), my = H / 2 + 18 * std::sin(t);
    // True in frames 13 to 23, while the moon is above the planet's centre. The moon is then
    // tested after the planet, which hides it where they overlap.
    const bool behind = std::sin(t) < 0;
    const bool moon = InCircle(x, y, mx, my, 7);
    if (moon && !behind) return 3;
    // Integer division cuts slanted bands 6 pixels wide that shift left one pixel per frame; one
    // in three takes colour 5, the others are split into left and right halves.
    if (InCircle(x, y, W / 2, H / 2, 26)) return ((x + y / 2 + f) / 6) % 3 == 0 ? 5 : (x < W / 2 ? 1 : 2);
    if (moon) return 3;
    if (Star(x, y)) return 4;
    return 0;
}

uint8_t Pebble(int x, int y, int f) {
    // Tested first, so the ground covers the lowest edge of the bottom pebble.
    if (y > 84) return 5;
    // Three pebbles falling in turn onto a growing stack.
    for (int k = 0; k < 3; ++k) {
        const int start = k * 8;
        // Resting centres are 78, 66 and 54, each 12 pixels higher than the one before.
        const int landed = 84 - 12 * k - 6;
        int py = landed;
        if (f < start) continue;
        // Falls in a straight line from y = -10, above the picture, over 8 frames: the first
        // pebble is at -10 + 88 * 4 / 8 = 34 in frame 4.
        if (f < start + 8) py = -10 + (landed + 10) * (f - start) / 8;
        if (InCircle(x, y, W / 2 + (k - 1) * 4, py, 8 - k)) return static_cast<uint8_t>(2 + k);
    }
    // A pale sky over a rolling hill (a plain pattern here read as a missing picture).
    return y < 52 + 7 * std::sin(x / 17.0) ? 0 : 1;
}

std::string Clip(const std::vector<promo::Rgb>& palette, const Painter& paint) {
    promo::GifWriter gif(W, H, palette);
    // One buffer serves all frames, since AddFrame has encoded the pixels by the time it returns.
    // It is filled row by row, top first, as GIF expects.
    std::vector<uint8_t> pixels(static_cast<size_t>(W) * H);
    for (int f = 0; f < FRAMES; ++f) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) pixels[static_cast<size_t>(y) * W + x] = paint(x, y, f);
        gif.AddFrame(pixels, DELAY);
    }
    return gif.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaroo-promogen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error_code overload does not throw; a directory that could not be made shows up below as
    // a failed write.
    std::filesystem::create_directories(dir, ec);
    const struct {
        const char* name;
        const std::vector<promo::Rgb>* palette;
        Painter paint;
    } clips[] = {{"lantern_drift.gif", &kLanternPalette, Lantern},
                 {"planet_hop.gif", &kPlanetPalette, Planet},
                 {"pebble_stack.gif", &kPebblePalette, Pebble}};
    for (const auto& c : clips) {
        const std::string bytes = Clip(*c.palette, c.paint);
        std::ofstream out(dir / c.name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that did not open. The run stops at the first failure, leaving
        // earlier clips in place.
        if (!out) {
            std::fprintf(stderr, "tessaroo-promogen: cannot write %s\n", (dir / c.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
