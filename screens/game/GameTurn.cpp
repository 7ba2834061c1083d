/*
 * Plays turns on the engine without a scene and describes each as a TurnResult. Start, Undo, Put
 * and a played Move all go through Take, which stores the snapshot in game_ and moves the board's
 * marks into the result. Move then adds the speech, records the turn and picks the coins, in that
 * order, since the coins depend on the recorded outcome. A blocked direction returns before the
 * engine is touched.
 */
#include "screens/game/GameTurn.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/Globals.h"
#include "dialogs/Speech.h"
#include "engine/GameTurnInput.h"
#include "engine/OriginList.h"
#include "platform/core/Errors.h"
#include "screens/game/MoveSpeech.h"

using ProjectTesselle::Board;
using ProjectTesselle::Movement;

namespace {

using Values = std::array<std::array<std::int32_t, 4>, 4>;

// Copies the numbers, so they remain those from before the move whatever the engine does to its
// board.
Values ValuesOf(const Board& board) {
  Values values{};
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 4; ++x) values[y][x] = board.At(y, x).Value;
  return values;
}

// A tile left the cell at (y, x) during the move.
bool LeftFrom(const Board& board, std::int32_t y, std::int32_t x) {
  for (std::int32_t cy = 0; cy < 4; ++cy)
    for (std::int32_t cx = 0; cx < 4; ++cx) {
      // A merge lists its standing tile's own cell among its origins, and that tile did not leave.
      if (cy == y && cx == x) continue;
      for (const auto& origin : board.At(cy, cx).MovedOrigins)
        if (origin.Y == y && origin.X == x) return true;
    }
  return false;
}

// The new tile stands on a cell that was free or that its tile left, and received nothing.
std::optional<BoardTile> Spawned(const Values& before, const Board& after) {
  // Example: row 0 holds 0 2 0 0 and Left is played. The 2 lands on (0, 0), marked moved with
  // origin (0, 1). If the new 2 appears on (0, 1), that cell held 2 before, but it is unmarked and
  // LeftFrom finds it vacated, so it is the spawned tile. A tile that stood still has no such
  // origin and is passed over.
  std::optional<BoardTile> spawned;
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 4; ++x) {
      const auto& cell = after.At(y, x);
      if (cell.Value != 0 && !cell.Moved && (before[y][x] == 0 || LeftFrom(after, y, x)))
        spawned = BoardTile{y, x, cell.Value};
    }
  return spawned;
}

}  // namespace

TurnResult GameTurn::Start(const ProjectTesselle::GameStartInput& size) {
  TurnResult result = Take(TurnResult::Kind::Started, progress_->StartGame(*engine_, size));
  result.boardText = MoveSpeech::BoardText(Board());
  return result;
}

TurnResult GameTurn::Move(Movement move) {
  const auto& moves = game_.AvailableMoves;
  if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
    TurnResult blocked;
    blocked.kind = TurnResult::Kind::Blocked;
    blocked.move = move;
    // The result carries the unchanged game, with no slides, merges or board text.
    blocked.game = game_;
    blocked.said = Speech::Text("SPEAK_BLOCKED");
    return blocked;
  }
  const Values before = ValuesOf(Board());
  ProjectTesselle::GameTurnInput input;
  input.Move = move;
  const ProjectTesselle::Game played = engine_->Turn(input);
  // Read before the marks are taken off the board.
  const std::optional<BoardTile> spawned = Spawned(before, *played.Board);
  TurnResult result = Take(TurnResult::Kind::Played, played);
  result.move = move;
  result.spawned = spawned;
  result.said = MoveSpeech::Turn(move, result.merges, spawned, Board());
  result.boardText = MoveSpeech::BoardText(Board());
  // Must precede AddCoins, which reads the outcome.
  result.outcome = progress_->RecordTurn(*engine_, game_);
  AddCoins(result);
  return result;
}

TurnResult GameTurn::Undo() {
  TurnResult result = Take(TurnResult::Kind::Undone, engine_->Undo());
  // Follows Take, so that game_ is already the undone snapshot when it is kept.
  progress_->KeepGame(*engine_, game_);
  result.said = Speech::Text("SPEAK_UNDONE") + " " + MoveSpeech::Highest(Board());
  result.boardText = MoveSpeech::BoardText(Board());
  return result;
}

// The progress is not told, and the result has no spoken text.
TurnResult GameTurn::Put(const ProjectTesselle::Game& game) {
  return Take(TurnResult::Kind::Put, engine_->Reload(game));
}

void GameTurn::GiveUp() {
  progress_->EndGame();
  engine_->State = ProjectTesselle::GameState::Loss;
}

const Board& GameTurn::Board() const {
  if (!game_.Board) throw Platform::ArgumentError("no game has started");
  return *game_.Board;
}

std::int32_t GameTurn::HighestTile() const {
  std::int32_t top = 0;
  for (const auto& cell : Board().Cells()) top = std::max(top, cell.Value);
  return top;
}

TurnResult GameTurn::Take(TurnResult::Kind kind, ProjectTesselle::Game game) {
  // Checked before game_ is assigned, so a throw leaves the previous snapshot in place.
  if (!game.Board) throw Platform::ArgumentError("the engine gave a game without a board");
  game_ = std::move(game);
  TurnResult result;
  result.kind = kind;
  // An undo returns to the board its turn left, marks included, so that turn's slides play again.
  ProjectTesselle::Board& board = *game_.Board;
  // Example: 2s at (0, 0) and (0, 3) merge to the left. The merge is {0, 0, 4}, and the slides run
  // from (0, 3) and then (0, 0), each worth 2, to (0, 0).
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x) {
      ProjectTesselle::Item& cell = board.At(y, x);
      if (cell.Merged) result.merges.push_back({y, x, cell.Value});
      if (cell.Moved)
        for (const ProjectTesselle::ItemOrigin& origin : cell.MovedOrigins)
          result.slides.push_back({{origin.Y, origin.X, origin.Value}, y, x});
    }
  // Only after the marks have been read into the result; the copy of the game below then carries
  // none.
  for (ProjectTesselle::Item& cell : board.Cells()) {
    if (cell.Moved) cell.MovedOrigins = ProjectTesselle::OriginList(std::span<const ProjectTesselle::ItemOrigin>());
    cell.Moved = false;
    cell.Merged = false;
  }
  result.game = game_;
  return result;
}

void GameTurn::AddCoins(TurnResult& result) const {
  const ProjectTesselle::Board& board = Board();
  if (result.outcome.won) {
    // Empty cells are included, with value 0.
    for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
      for (std::int32_t x = 0; x < Globals::WIDTH; ++x) result.coins.push_back({y, x, board.At(y, x).Value});
  } else if (result.outcome.newBest &&
             Progress::Best(progress_->Current()->id) > Globals::ACHIV_NEWTILE_ANIM_THRESHOLD) {
    // Among equal highest tiles the first in row order.
    BoardTile top;
    for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
      for (std::int32_t x = 0; x < Globals::WIDTH; ++x)
        if (board.At(y, x).Value > top.value) top = {y, x, board.At(y, x).Value};
    // The search starts from value 0, so a board without tiles adds no coin.
    if (top.value > 0) result.coins.push_back(top);
  }
}
