#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/GameStartInput.h"
#include "engine/GameTurnInput.h"
#include "engine/IGameManager.h"
#include "engine/Item.h"
#include "engine/Movement.h"
#include "engine/SavedGame.h"
#include "engine/SplitMix64.h"

namespace ProjectTesselle {

// The board engine: starts games, plays turns (whole move, spawn, history entry), undoes them and
// hands out snapshots. The static operations are pure board operations.
class GameManager : public Game, public IGameManager {
 public:
  class Point {
   public:
    Point(std::int32_t y, std::int32_t x) : y(y), x(x) {}
    std::int32_t y;
    std::int32_t x;
    bool operator==(const Point&) const = default;
  };

  static constexpr std::int32_t NEW_2 = 2;
  static constexpr std::int32_t NEW_4 = 4;
  static constexpr std::int32_t NEW_4_PROB = 10;  // percent
  static constexpr std::int32_t FREE = 0;
  static constexpr std::int32_t MAX = 2048;
  // Boards kept for undo, the one in play included: 49 turns can be taken back.
  static constexpr std::size_t HISTORY_LIMIT = 50;

  GameManager();

  Game Start(const GameStartInput& input) override;
  Game Turn(const GameTurnInput& input) override;
  Game Reload(const Game& input) override;
  Game Undo();
  Game Continue();
  // The game in play as it can be stored: its undo history and its spawn generator.
  SavedGame Export() const;
  // Continues a game Export gave, on a board of `size`. Throws std::invalid_argument, leaving the
  // running game as it was, when it does not fit the rules: no board or more than HISTORY_LIMIT,
  // a board of another size, a value that is not a tile, or a board that is not one turn (a move
  // and one new 2 or 4) of the board before it.
  Game Restore(const SavedGame& saved, const GameStartInput& size);
  // Whether `after` is one turn of `before`: a move the rules allow, then one new 2 or 4 in a cell
  // the move left free. Boards of different sizes never are.
  static bool IsTurnOf(const ProjectTesselle::Board& before, const ProjectTesselle::Board& after);
  // 0 or a tile value (2, 4 ... MAX).
  static bool IsCellValue(std::int32_t value);
  // Tile index of a value (1 for 2 ... 11 for 2048); 0 for anything that is not a tile value,
  // including values outside 0..2048 that a damaged save may hold.
  std::int32_t ToTileIndex(std::int32_t value) const;

  static void Move(Item& from, Item& to);
  static ProjectTesselle::Board Move_Items(const ProjectTesselle::Board& board, Movement move);
  static void Board_ResetStates(ProjectTesselle::Board& board);
  static void Board_ResetOrigins(ProjectTesselle::Board& board);
  static ProjectTesselle::Board Board_Clone(const ProjectTesselle::Board& src);
  static bool Board_Equals(const ProjectTesselle::Board& a, const ProjectTesselle::Board& b);
  static std::vector<Movement> Calc_available_moves(const ProjectTesselle::Board& matrix);
  static std::vector<Point> GetItemsByValue(const ProjectTesselle::Board& matrix, std::int32_t value);

  // Where the seeds of new games' spawn generators come from, so a game can be replayed. An empty
  // function restores std::random_device. Returns the source it replaces.
  static std::function<std::uint32_t()> SetSeedSource(std::function<std::uint32_t()> source);

 protected:
  void Clean();
  void Setup(const GameStartInput& input);
  void Fill_with_zeros_items();
  void Create_random_item();
  bool isRandomTrue(std::int32_t prob);
  void History_Save();
  bool Can_undo() const;
  void History_Restore_last();
  void Get_available_moves();
  void Update_State();
  std::int32_t Calc_score(const ProjectTesselle::Board& board) const;
  bool Can_do_this_move() const;
  void Move_Items();
  // The end of every operation: moves, state and score follow the board, then the snapshot.
  Game Update_and_Return();
  Game Return() const;

  static constexpr std::size_t TABLE_SIZE = static_cast<std::size_t>(MAX) + 1;
  std::array<std::int32_t, TABLE_SIZE> score_values{};
  std::array<std::int32_t, TABLE_SIZE> values{};
  std::vector<std::shared_ptr<ProjectTesselle::Board>> history;
  // Draws every spawn of the game (the cell, then 2 or 4); seeded when a game starts (Start,
  // Reload), and stored with it so that a game continued after a restart spawns what it would have.
  SplitMix64 spawn{0};

 private:
  static std::uint32_t NextSeed();
  static std::uint64_t NewSpawnSeed();
  // Turn, Undo and Continue need a board from Start or Reload.
  void RequireBoard(const char* operation) const;
  static std::int32_t TableIndex(std::int32_t value);

  static std::function<std::uint32_t()> seed_source;
};

}  // namespace ProjectTesselle
