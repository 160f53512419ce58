// The solver's figures:
//   1. a full three-piece search on half-full 10x10 boards: median time and positions per second
//      (goal: median <= 10 ms on one core);
//   2. seeded classic 8x8 games played by the solver on the rules model with the game's own dealing
//      and the game's random source: median and mean score and pieces per game (goal: median >= 10,000).
// Usage: game_solver [--boards N] [--games N] [--max-pieces N] [--seed S]
// Run it on one core (taskset -c K) while the machine is quiet.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Scripts/model/Game.h"
#include "Scripts/model/Solver.h"
#include "engine/core/Random.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int boards = 200;
    int games = 20;
    int maxPieces = 100000;
    uint64_t seed = 1;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string key = argv[k];
        const long long value = std::atoll(argv[k + 1]);
        if (key == "--boards")
            o.boards = static_cast<int>(std::max(1LL, value));
        else if (key == "--games")
            o.games = static_cast<int>(std::max(1LL, value));
        else if (key == "--max-pieces")
            o.maxPieces = static_cast<int>(std::max(1LL, value));
        else if (key == "--seed")
            o.seed = static_cast<uint64_t>(value);
        else
            std::fprintf(stderr, "unknown option %s (ignored)\n", key.c_str());
    }
    return o;
}

// Pieces dropped at random where they fit without completing a line, until half the cells are filled:
// the board a game has in its middle, not scattered noise.
model::Position HalfFull(int side, std::mt19937& rng) {
    model::Position p(side);
    std::uniform_int_distribution<int> shape(0, model::kShapeCount - 1), cell(0, side - 1);
    int guard = 0;
    while (p.board.FilledCount() < side * side / 2 && ++guard < 100000) {
        const model::Shape& s = model::ShapeOf(static_cast<model::ShapeId>(shape(rng)));
        const model::CellPos at{cell(rng), cell(rng)};
        if (!p.board.Fits(s, at)) continue;
        model::Board trial = p.board;
        trial.Place(s, at, 0);
        if (trial.FullLinesThrough(s, at).Count() > 0) continue;
        p.board = trial;
    }
    p.score = 5000;  // every shape can be dealt
    return p;
}

template <class T>
T Percentile(std::vector<T> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void SearchFigures(const Options& o) {
    std::mt19937 rng(static_cast<uint32_t>(o.seed));
    std::uniform_int_distribution<int> shape(0, model::kShapeCount - 1);
    model::Solver solver(10);
    std::vector<double> ms;
    uint64_t positions = 0;
    double seconds = 0;
    int placesAll = 0;
    for (int k = 0; k < o.boards; ++k) {
        const model::Position p = HalfFull(10, rng);
        std::vector<model::Piece> tray;
        for (int s = 0; s < 3; ++s) tray.push_back({static_cast<model::ShapeId>(shape(rng)), 0, s});
        const auto start = Clock::now();
        const model::Plan plan = solver.Best(p, tray);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        ms.push_back(t * 1000);
        seconds += t;
        positions += solver.PositionsSearched();
        placesAll += plan.PlacesAll();
    }
    std::printf("three-piece search, half-full 10x10 boards (%d boards, trays from all 14 shapes):\n", o.boards);
    std::printf("  median %.3f ms   p90 %.3f ms   max %.3f ms   (goal: median <= 10 ms)\n", Percentile(ms, 0.5),
                Percentile(ms, 0.9), Percentile(ms, 1.0));
    std::printf("  %.2f million positions per second; %llu positions a search on average; %d of %d trays place all\n",
                static_cast<double>(positions) / seconds / 1e6,
                static_cast<unsigned long long>(positions / static_cast<uint64_t>(o.boards)), placesAll, o.boards);

    // The largest search there is: three single tiles on an empty board (nothing can clear, so only one
    // order of each set of three cells is searched).
    const model::Position empty(10);
    const std::vector<model::Piece> singles(3, model::Piece{model::ShapeId::Single, 0, 0});
    const auto start = Clock::now();
    solver.Best(empty, singles);
    const double worst = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  largest search (three singles on an empty 10x10): %.1f ms, %llu positions\n", worst * 1000,
                static_cast<unsigned long long>(solver.PositionsSearched()));

    // A hint asked at the start of a 10x10 game: the empty board with trays as the first deal makes them.
    std::vector<double> opening;
    std::uniform_int_distribution<int> firstDeal(0, model::DealtShapeCount(0) - 1);
    for (int k = 0; k < o.boards; ++k) {
        std::vector<model::Piece> tray;
        for (int s = 0; s < 3; ++s) tray.push_back({static_cast<model::ShapeId>(firstDeal(rng)), 0, s});
        const auto at = Clock::now();
        solver.Best(empty, tray);
        opening.push_back(std::chrono::duration<double>(Clock::now() - at).count() * 1000);
    }
    std::printf("  empty 10x10, first-deal trays (%d trays): median %.3f ms   p90 %.3f ms   max %.3f ms\n", o.boards,
                Percentile(opening, 0.5), Percentile(opening, 0.9), Percentile(opening, 1.0));
}

struct GameFigures {
    int score = 0;
    int pieces = 0;
    bool capped = false;
    double seconds = 0;
};

// A classic game from a fresh board: the solver plans the tray, the first move is played, and the
// rest of the tray is planned again (items may have appeared). A jam ends the game: no continuation.
GameFigures PlayClassic(uint64_t seed, int maxPieces) {
    tess::Random random(seed);
    model::Game game(model::Mode::Classic);
    model::Solver solver(8);
    game.DealTray(random);
    GameFigures out;
    const auto start = Clock::now();
    while (game.GetPhase() == model::Phase::Playing) {
        if (out.pieces >= maxPieces) {
            out.capped = true;
            break;
        }
        const model::Plan plan = solver.Best(game.GetPosition(), game.Tray());
        if (plan.length == 0) {
            game.Jam(model::RewardVideo::NotReady);
            continue;
        }
        const model::SolverMove& move = plan.moves[0];
        const model::TurnResult turn = game.Place(move.trayIndex, move.anchor, random);
        if (!turn.placed) break;  // cannot happen: the solver only plans fitting moves
        ++out.pieces;
        if (turn.check.fitting == 0 && game.GetPhase() == model::Phase::Playing) game.Jam(model::RewardVideo::NotReady);
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.score = game.Score();
    return out;
}

void GameFiguresFor(const Options& o) {
    std::printf("\nseeded classic 8x8 games played by the solver (seeds %llu to %llu, at most %d pieces each):\n",
                static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.seed + o.games - 1),
                o.maxPieces);
    std::vector<double> scores, pieces;
    double wall = 0;
    for (int g = 0; g < o.games; ++g) {
        const GameFigures f = PlayClassic(o.seed + static_cast<uint64_t>(g), o.maxPieces);
        std::printf("  seed %3llu: score %9d  pieces %7d%s  (%.1f s)\n", static_cast<unsigned long long>(o.seed + g),
                    f.score, f.pieces, f.capped ? "  stopped at the cap" : "", f.seconds);
        std::fflush(stdout);
        scores.push_back(f.score);
        pieces.push_back(f.pieces);
        wall += f.seconds;
    }
    double meanScore = 0, meanPieces = 0;
    for (size_t k = 0; k < scores.size(); ++k) {
        meanScore += scores[k] / static_cast<double>(scores.size());
        meanPieces += pieces[k] / static_cast<double>(pieces.size());
    }
    std::printf("  score: median %.0f, mean %.0f   (goal: median >= 10,000)\n", Percentile(scores, 0.5), meanScore);
    std::printf("  pieces per game: median %.0f, mean %.0f   (%.1f s of play searched)\n", Percentile(pieces, 0.5),
                meanPieces, wall);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    SearchFigures(o);
    GameFiguresFor(o);
    return 0;
}
