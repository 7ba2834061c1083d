#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Progress.h"
#include "engine/Game.h"
#include "engine/GameManager.h"
#include "engine/GameStartInput.h"
#include "engine/Movement.h"

// A tile at a cell: row y, column x.
struct BoardTile {
  std::int32_t y = 0;
  std::int32_t x = 0;
  std::int32_t value = 0;
  bool operator==(const BoardTile& o) const { return y == o.y && x == o.x && value == o.value; }
};

// A tile that went from one cell to another during the move (a merge's standing tile "slides" onto
// its own cell); `value` is what it was worth before the move.
struct TileSlide {
  BoardTile from;
  std::int32_t toY = 0;
  std::int32_t toX = 0;
  bool operator==(const TileSlide& o) const { return from == o.from && toY == o.toY && toX == o.toX; }
};

// What an action on the board did, for the screen to draw, animate, sound and say.
struct TurnResult {
  enum class Kind { Started, Put, Blocked, Played, Undone };
  Kind kind = Kind::Started;
  ProjectTesselle::Movement move = ProjectTesselle::Movement::Left;
  // The game after the action.
  ProjectTesselle::Game game;
  // Row by row of the cells reached; for a merge the tile that came in, then the one it met.
  std::vector<TileSlide> slides;
  // The merged tiles, with their new values.
  std::vector<BoardTile> merges;
  // The tile the turn added.
  std::optional<BoardTile> spawned;
  // Where coins rise: every cell for a win, the highest tile for a new best above the threshold.
  std::vector<BoardTile> coins;
  // What the progress made of a played turn.
  TurnOutcome outcome;
  // For a screen reader: what happened, and the board as it now stands.
  std::string said;
  std::string boardText;
};

// The turn and its bookkeeping, with no scene: plays directions and undos on the engine, hands the
// progress what to save and tells what happened as a value. The engine's board is shared with the
// snapshots, so the marks a move leaves on it are taken into the result once: drawing the same
// board again animates nothing.
class GameTurn {
 public:
  GameTurn(ProjectTesselle::GameManager& engine, Progress& progress) : engine_(&engine), progress_(&progress) {}

  // The chapter's game in progress where it stopped, or a new one.
  TurnResult Start(const ProjectTesselle::GameStartInput& size);
  // A direction: a turn, or Blocked (nothing changes) when the board cannot move that way.
  TurnResult Move(ProjectTesselle::Movement move);
  // The turn before, kept as the game in progress.
  TurnResult Undo();
  // A game put on the engine as a fresh one, with no undo step.
  TurnResult Put(const ProjectTesselle::Game& game);
  // Given up: the chapter starts afresh next time.
  void GiveUp();

  // The latest snapshot; its Board is null before Start.
  const ProjectTesselle::Game& Game() const { return game_; }
  // The board of the latest snapshot; ArgumentError before Start.
  const ProjectTesselle::Board& Board() const;
  bool Lost() const { return game_.AvailableMoves.empty(); }
  std::int32_t HighestTile() const;

 private:
  // The snapshot taken in, with the marks the engine left on its board moved into the result.
  TurnResult Take(TurnResult::Kind kind, ProjectTesselle::Game game);
  // The coins for a played turn's outcome.
  void AddCoins(TurnResult& result) const;

  ProjectTesselle::GameManager* engine_;
  Progress* progress_;
  ProjectTesselle::Game game_;
};
