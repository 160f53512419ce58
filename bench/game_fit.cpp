// "Does any of the three tray pieces fit anywhere?" on half-full 8x8 and 10x10 boards: the game's own
// scan (rows first, columns inside, each piece's tiles in order, stopping at the first fit) against a
// row-bitmask scan that gives the same answers. Prints the figures; the goal is a median <= 0.5 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "Scripts/board/BlockTemplates.h"

namespace {

struct Board {
    int n = 8;
    std::vector<uint8_t> cells;       // [i * n + j], non-zero occupied
    std::array<uint32_t, 16> rows{};  // bit j of rows[i]: cell (i, j) occupied
    bool At(int i, int j) const { return cells[static_cast<size_t>(i * n + j)] != 0; }
};

Board HalfFull(int n, uint32_t seed) {
    Board b;
    b.n = n;
    b.cells.assign(static_cast<size_t>(n * n), 0);
    std::mt19937 rng(seed);
    std::vector<int> order(static_cast<size_t>(n * n));
    for (int k = 0; k < n * n; ++k) order[static_cast<size_t>(k)] = k;
    std::shuffle(order.begin(), order.end(), rng);
    for (int k = 0; k < n * n / 2; ++k) b.cells[static_cast<size_t>(order[static_cast<size_t>(k)])] = 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (b.At(i, j)) b.rows[static_cast<size_t>(i)] |= 1u << j;
    return b;
}

using Shape = std::vector<std::pair<int, int>>;

// The game's order: for each piece, rows first, columns inside; an empty anchor cell, then every tile on
// the board and empty, stopping at the first tile that fails.
bool AnyFitsScan(const Board& b, const std::array<const Shape*, 3>& tray) {
    for (const Shape* s : tray) {
        for (int i = 0; i < b.n; ++i)
            for (int j = 0; j < b.n; ++j) {
                if (b.At(i, j)) continue;
                bool ok = true;
                for (const auto& [r, c] : *s) {
                    const int y = i + r, x = j + c;
                    if (y < 0 || x < 0 || y >= b.n || x >= b.n || b.At(y, x)) {
                        ok = false;
                        break;
                    }
                }
                if (ok) return true;
            }
    }
    return false;
}

// Each shape as per-row masks; a placement fits when no shifted row mask meets an occupied bit.
struct MaskShape {
    int height = 0, width = 0;
    std::array<uint32_t, 5> rows{};
};

MaskShape ToMask(const Shape& s) {
    MaskShape m;
    for (const auto& [r, c] : s) {
        m.rows[static_cast<size_t>(r)] |= 1u << c;
        m.height = std::max(m.height, r + 1);
        m.width = std::max(m.width, c + 1);
    }
    return m;
}

bool AnyFitsMask(const Board& b, const std::array<const MaskShape*, 3>& tray) {
    for (const MaskShape* m : tray) {
        for (int i = 0; i + m->height <= b.n; ++i)
            for (int j = 0; j + m->width <= b.n; ++j) {
                bool ok = true;
                for (int r = 0; r < m->height && ok; ++r)
                    ok = (b.rows[static_cast<size_t>(i + r)] & (m->rows[static_cast<size_t>(r)] << j)) == 0;
                if (ok) return true;
            }
    }
    return false;
}

struct Case {
    std::vector<Board> boards;
    std::vector<std::array<int, 3>> trays;
};

Case MakeCase(int n) {
    Case c;
    std::mt19937 rng(17u + static_cast<uint32_t>(n));
    std::uniform_int_distribution<int> id(0, BlockTemplates::COUNT - 1);
    for (uint32_t k = 0; k < 256; ++k) {
        c.boards.push_back(HalfFull(n, 1000u + k));
        c.trays.push_back({id(rng), id(rng), id(rng)});
    }
    return c;
}

const std::vector<MaskShape>& Masks() {
    static const std::vector<MaskShape> masks = [] {
        std::vector<MaskShape> out;
        for (int id = 0; id < BlockTemplates::COUNT; ++id) out.push_back(ToMask(BlockTemplates::Shape(id)));
        return out;
    }();
    return masks;
}

void BM_Scan(benchmark::State& state) {
    const Case c = MakeCase(static_cast<int>(state.range(0)));
    size_t k = 0, fits = 0;
    for (auto _ : state) {
        const auto& t = c.trays[k % c.trays.size()];
        const std::array<const Shape*, 3> tray{&BlockTemplates::Shape(t[0]), &BlockTemplates::Shape(t[1]),
                                               &BlockTemplates::Shape(t[2])};
        fits += AnyFitsScan(c.boards[k % c.boards.size()], tray);
        ++k;
    }
    benchmark::DoNotOptimize(fits);
}

void BM_RowMask(benchmark::State& state) {
    const Case c = MakeCase(static_cast<int>(state.range(0)));
    size_t k = 0, fits = 0;
    for (auto _ : state) {
        const auto& t = c.trays[k % c.trays.size()];
        const std::array<const MaskShape*, 3> tray{&Masks()[static_cast<size_t>(t[0])],
                                                   &Masks()[static_cast<size_t>(t[1])],
                                                   &Masks()[static_cast<size_t>(t[2])]};
        fits += AnyFitsMask(c.boards[k % c.boards.size()], tray);
        ++k;
    }
    benchmark::DoNotOptimize(fits);
}

BENCHMARK(BM_Scan)->Arg(8)->Arg(10)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RowMask)->Arg(8)->Arg(10)->Repetitions(9)->ReportAggregatesOnly(true);

// The two scans must agree on every board and tray, piece by piece, before any figure counts.
bool SameAnswers() {
    for (int n : {8, 10}) {
        const Case c = MakeCase(n);
        for (size_t k = 0; k < c.boards.size(); ++k)
            for (int id = 0; id < BlockTemplates::COUNT; ++id) {
                const Shape* s = &BlockTemplates::Shape(id);
                const MaskShape* m = &Masks()[static_cast<size_t>(id)];
                if (AnyFitsScan(c.boards[k], {s, s, s}) != AnyFitsMask(c.boards[k], {m, m, m})) {
                    std::printf("scans disagree: %dx%d board %zu, shape %d\n", n, n, k, id);
                    return false;
                }
            }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!SameAnswers()) return 1;
    std::printf("row-mask and cell scans agree on 2 x 256 half-full boards for all 14 shapes\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
