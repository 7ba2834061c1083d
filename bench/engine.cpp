// Board engine figures: turns on mid-game boards, available moves, undo, and a long random game
// with its undo history. Memory is measured by a counting allocator hooked into this program.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/GameManager.h"

using ProjectTesselle::Board;
using ProjectTesselle::Game;
using ProjectTesselle::GameManager;
using ProjectTesselle::GameStartInput;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Item;
using ProjectTesselle::Movement;

// --- Counting allocator -------------------------------------------------------------------------

namespace {
// Signed, so that differences between two readings may be negative.
std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> allocations{0};

void* CountedAlloc(std::size_t size) {
  // operator new must not return null for a size of 0, which malloc is allowed to do, so one byte
  // is requested instead.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // Counts the block's usable size, not the requested one, because CountedFree can ask for the
  // same figure again without storing a size beside each block. Relaxed order is enough: the
  // counters guard no other data.
  live_bytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  allocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void CountedFree(void* p) {
  if (p == nullptr) return;
  // The size must be read before the block is freed; afterwards the pointer may not be inspected.
  live_bytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

// Replacing the global operators makes ordinary new expressions and standard containers across the
// whole program pass through the counters, the benchmark library's own included.
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
// The sized forms ignore their size argument, since the allocator is asked for the figure that was
// added.
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

// --- Helpers ------------------------------------------------------------------------------------

namespace {

// Opens the history so the benchmarks can trim and refill it outside the timed part.
class BenchGameManager : public GameManager {
 public:
  using GameManager::history;
};

// Needs at least one row. The first row sets the width, so no other row may be longer.
Board MakeBoard(const std::vector<std::vector<int>>& rows) {
  Board board(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      board.At(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x)) = Item(rows[y][x]);
  return board;
}

// Up and Left change nothing here; Right and Down slide and merge.
const Board& MidGame() {
  // Built on the first call and then shared, so later calls inside a timed loop cost no
  // construction.
  static const Board board = MakeBoard({{2, 4, 8, 2}, {4, 8, 2, 0}, {8, 2, 0, 0}, {0, 0, 0, 0}});
  return board;
}

// A busier board: merges in every direction.
const Board& Crowded() {
  static const Board board = MakeBoard({{2, 2, 4, 8}, {16, 16, 4, 2}, {0, 32, 32, 2}, {4, 0, 64, 64}});
  return board;
}

GameTurnInput Towards(Movement move) {
  GameTurnInput input;
  input.Move = move;
  return input;
}

void FixedSeeds() {
  // Each call installs a new generator starting from 42, so every benchmark that calls this
  // replays the same seeds. The lambda is mutable because drawing a number advances its own copy
  // of the generator.
  GameManager::SetSeedSource([rng = std::mt19937(42)]() mutable { return rng(); });
}

void Reload(BenchGameManager& engine, const Board& board) {
  Game game;
  // The engine gets its own copy, which keeps the shared constant boards unchanged when turns are
  // played.
  game.Board = std::make_shared<Board>(board);
  game.Width = board.Width();
  game.Height = board.Height();
  engine.Reload(game);
}

// --- Benchmarks ---------------------------------------------------------------------------------

// Each iteration puts the same mid-game cells back (one 600-byte copy) and plays a turn that moves.
void TurnEffective(benchmark::State& state, const Board& board, Movement move, bool fixed_seeds) {
  if (fixed_seeds) FixedSeeds();
  BenchGameManager engine;
  Reload(engine, board);
  std::int64_t n = 0;
  for (auto _ : state) {
    *engine.Board = board;
    benchmark::DoNotOptimize(engine.Turn(Towards(move)));
    // Effective turns lengthen the history, so it is cut back to its oldest entry every 4096 turns
    // to bound memory. Doing it this rarely spreads the cost of pausing the timer over many turns.
    if (++n % 4096 == 0) {
      state.PauseTiming();
      engine.history.resize(1);
      state.ResumeTiming();
    }
  }
  // The seed source is static and outlives this engine, so it is cleared to keep the fixed seeds
  // out of the next benchmark.
  GameManager::SetSeedSource(nullptr);
}

void BM_TurnEffective_DeviceSeeds(benchmark::State& state) { TurnEffective(state, MidGame(), Movement::Right, false); }
void BM_TurnEffective_FixedSeeds(benchmark::State& state) { TurnEffective(state, MidGame(), Movement::Right, true); }
void BM_TurnEffective_Crowded(benchmark::State& state) { TurnEffective(state, Crowded(), Movement::Left, true); }

// Times a turn that is refused. Up leaves this board as it was, so the loop needs neither a copy
// of the cells nor a trim of the history.
void BM_TurnIneffective(benchmark::State& state) {
  BenchGameManager engine;
  Reload(engine, MidGame());
  for (auto _ : state) benchmark::DoNotOptimize(engine.Turn(Towards(Movement::Up)));
}

// What the effective-turn loops pay besides the turn.
void BM_BoardCopyBaseline(benchmark::State& state) {
  Board target = MidGame();
  for (auto _ : state) {
    target = MidGame();
    benchmark::DoNotOptimize(target);
  }
}

void BM_CalcAvailableMoves(benchmark::State& state) {
  const Board& board = Crowded();
  for (auto _ : state) benchmark::DoNotOptimize(GameManager::Calc_available_moves(board));
}

void BM_Undo(benchmark::State& state) {
  BenchGameManager engine;
  Reload(engine, Crowded());
  // A copy, not a reference: assign replaces the elements of the history, and a reference into it
  // would dangle.
  const auto entry = engine.history.back();
  for (auto _ : state) {
    // Refilled while the timer is stopped, as soon as fewer than two entries remain. With one
    // entry dropped per undo, 8192 entries serve 8191 undos. All are the same entry, so each undo
    // restores the same board.
    if (engine.history.size() < 2) {
      state.PauseTiming();
      engine.history.assign(8192, entry);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(engine.Undo());
  }
}

// 10 000 turns of random play on 4 by 4 with the whole undo history kept. A random player loses
// within a few hundred turns, so when no move is left it empties every cell below the largest tile
// (through the snapshot, which shares the engine's board) and plays on.
void ClearBelowLargest(Board& board) {
  // The largest value must be known before any cell is emptied, hence two passes. Cells 2, 8, 8, 4
  // become 0, 8, 8, 0: every copy of the largest tile stays.
  std::int32_t largest = 0;
  for (const Item& cell : board.Cells()) largest = std::max(largest, cell.Value);
  for (Item& cell : board.Cells()) {
    if (cell.Value < largest) cell = Item(0);
  }
}

void BM_RandomGame10k(benchmark::State& state) {
  constexpr int TURNS = 10000;
  std::vector<double> turn_ns;
  // Reserved here, and clear keeps the capacity, so recording the times allocates nothing while
  // the allocations of the game are being counted.
  turn_ns.reserve(TURNS);
  double history_entries = 0;
  double bytes_per_entry = 0;
  double allocs_per_turn = 0;
  for (auto _ : state) {
    FixedSeeds();
    // The player draws from its own generator, so the engine's seeds do not disturb its choices.
    // Both generators restart in each iteration, which makes the iterations play the same game.
    std::mt19937 player(7);
    turn_ns.clear();
    const std::int64_t bytes_before = live_bytes.load();
    const std::int64_t allocs_before = allocations.load();
    {
      // The inner scope destroys the engine and its history before the next iteration begins, so
      // histories do not pile up in memory.
      BenchGameManager engine;
      GameStartInput size;
      size.Width = 4;
      size.Height = 4;
      Game game = engine.Start(size);
      // Taken after Start so that the engine and its first entry are left out of the growth. That
      // is why the division below uses one entry less: 10001 entries would divide by 10000.
      const std::int64_t bytes_started = live_bytes.load();
      for (int turn = 0; turn < TURNS; ++turn) {
        if (game.AvailableMoves.empty()) {
          ClearBelowLargest(*game.Board);
          game = engine.Continue();
          if (game.AvailableMoves.empty()) game = engine.Start(size);  // all tiles alike and stuck
        }
        // The block above leaves at least one move in the list; with none, the remainder would
        // divide by zero.
        const Movement move = game.AvailableMoves[player() % game.AvailableMoves.size()];
        // The clock covers the turn and the replacement of the previous snapshot, but not the
        // choice of the move or the clearing of a stuck board.
        const auto start = std::chrono::steady_clock::now();
        game = engine.Turn(Towards(move));
        turn_ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
      }
      history_entries = static_cast<double>(engine.history.size());
      bytes_per_entry = static_cast<double>(live_bytes.load() - bytes_started) / (history_entries - 1);
      // The total includes the allocations of Start and Continue, spread over the 10000 turns.
      allocs_per_turn = static_cast<double>(allocations.load() - allocs_before) / TURNS;
    }
    benchmark::DoNotOptimize(bytes_before);
  }
  GameManager::SetSeedSource(nullptr);
  // Puts the element at index 5000 where a full sort would, without sorting the rest. The times
  // come from the last iteration only, since each one clears the list.
  std::nth_element(turn_ns.begin(), turn_ns.begin() + TURNS / 2, turn_ns.end());
  state.counters["turn_median_ns"] = turn_ns[TURNS / 2];
  state.counters["history_entries"] = history_entries;
  state.counters["live_bytes_per_entry"] = bytes_per_entry;
  state.counters["allocs_per_turn"] = allocs_per_turn;
  state.counters["sizeof_Board"] = static_cast<double>(sizeof(Board));
  state.counters["sizeof_Item"] = static_cast<double>(sizeof(Item));
}

}  // namespace

// Five repetitions reported only as aggregates show the spread between runs without listing each
// run.
BENCHMARK(BM_TurnEffective_DeviceSeeds)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TurnEffective_FixedSeeds)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TurnEffective_Crowded)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TurnIneffective)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardCopyBaseline);
BENCHMARK(BM_CalcAvailableMoves);
BENCHMARK(BM_Undo);
// The count is fixed because one iteration is already a whole game of 10000 turns.
BENCHMARK(BM_RandomGame10k)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
