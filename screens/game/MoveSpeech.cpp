#include "screens/game/MoveSpeech.h"

#include <algorithm>
#include <functional>
#include <map>

#include "dialogs/Speech.h"

using ProjectTesselle::Board;
using ProjectTesselle::Movement;

namespace {
constexpr int kSize = 4;

std::string DirectionKey(Movement move) {
  switch (move) {
    case Movement::Up:
      return "SPEAK_MOVED_UP";
    case Movement::Left:
      return "SPEAK_MOVED_LEFT";
    case Movement::Down:
      return "SPEAK_MOVED_DOWN";
    case Movement::Right:
      return "SPEAK_MOVED_RIGHT";
  }
  return "SPEAK_MOVED_UP";
}

// A tile left the cell at (y, x) during the move.
bool LeftFrom(const Board& board, std::int32_t y, std::int32_t x) {
  for (std::int32_t cy = 0; cy < kSize; ++cy)
    for (std::int32_t cx = 0; cx < kSize; ++cx) {
      if (cy == y && cx == x) continue;
      for (const auto& origin : board.At(cy, cx).MovedOrigins)
        if (origin.Y == y && origin.X == x) return true;
    }
  return false;
}
}  // namespace

MoveSpeech::Values MoveSpeech::ValuesOf(const Board& board) {
  Values values{};
  for (std::int32_t y = 0; y < kSize; ++y)
    for (std::int32_t x = 0; x < kSize; ++x) values[y][x] = board.At(y, x).Value;
  return values;
}

std::string MoveSpeech::Turn(Movement move, const Values& before, const Board& after) {
  std::string out = Speech::Text(DirectionKey(move));
  std::map<std::int32_t, int, std::greater<>> merges;  // made value -> how many, largest first
  std::string spawned;
  for (std::int32_t y = 0; y < kSize; ++y)
    for (std::int32_t x = 0; x < kSize; ++x) {
      const auto& cell = after.At(y, x);
      if (cell.Merged) ++merges[cell.Value];
      // The new tile stands on a cell that was free or that its tile left, and received nothing.
      if (cell.Value != 0 && !cell.Moved && (before[y][x] == 0 || LeftFrom(after, y, x)))
        spawned = Speech::Text(
            "SPEAK_NEW_TILE",
            {{"tile", std::to_string(cell.Value)}, {"row", std::to_string(y + 1)}, {"column", std::to_string(x + 1)}});
    }
  for (const auto& [value, count] : merges) {
    const std::map<std::string, std::string> fields{
        {"tile", std::to_string(value / 2)}, {"value", std::to_string(value)}, {"count", std::to_string(count)}};
    out += " " + Speech::Text(count == 1 ? "SPEAK_MERGED" : "SPEAK_MERGED_TIMES", fields);
  }
  if (!spawned.empty()) out += " " + spawned;
  return out + " " + Highest(after);
}

std::string MoveSpeech::Highest(const Board& board) {
  std::int32_t top = 0;
  for (std::int32_t y = 0; y < kSize; ++y)
    for (std::int32_t x = 0; x < kSize; ++x) top = std::max(top, board.At(y, x).Value);
  return Speech::Text("SPEAK_HIGHEST", {{"tile", std::to_string(top)}});
}

std::string MoveSpeech::BoardText(const Board& board) {
  std::string out;
  for (std::int32_t y = 0; y < kSize; ++y) {
    std::string cells;
    for (std::int32_t x = 0; x < kSize; ++x) {
      const std::int32_t v = board.At(y, x).Value;
      if (x > 0) cells += ", ";
      cells += v == 0 ? Speech::Text("SPEAK_EMPTY") : std::to_string(v);
    }
    if (y > 0) out += " ";
    out += Speech::Text("SPEAK_ROW", {{"row", std::to_string(y + 1)}, {"cells", cells}});
  }
  return out;
}
