/*
 * Puts a turn and the board into sentences for a screen reader, looking up each piece of text by
 * key through Speech. Turn goes from the direction to the merges, the new tile and the highest
 * tile; BoardText reads row by row. Nothing is stored between calls.
 */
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
  // Reached only by a value outside the four directions.
  return "SPEAK_MOVED_UP";
}

}  // namespace

std::string MoveSpeech::Turn(Movement move, const std::vector<BoardTile>& merged,
                             const std::optional<BoardTile>& spawned, const Board& after) {
  // Sentences appended one by one: GCC 12 at -O3 warns falsely on " " + a temporary string.
  std::string out = Speech::Text(DirectionKey(move));
  // Puts the space in front, so out must already hold the direction's sentence.
  const auto sentence = [&out](const std::string& text) {
    out += ' ';
    out += text;
  };
  std::map<std::int32_t, int, std::greater<>> merges;  // made value -> how many, largest first
  // Example: merged tiles 16, 4 and 16 give 16 twice and 4 once, spoken as two 8s into 16, then
  // one merge of 2s into 4.
  for (const BoardTile& tile : merged) ++merges[tile.value];
  for (const auto& [value, count] : merges)
    sentence(Speech::Text(
        count == 1 ? "SPEAK_MERGED" : "SPEAK_MERGED_TIMES",
        {{"tile", std::to_string(value / 2)}, {"value", std::to_string(value)}, {"count", std::to_string(count)}}));
  // Cells count from 0 but are spoken from 1: a tile at y 3, x 0 is in row 4, column 1.
  if (spawned)
    sentence(Speech::Text("SPEAK_NEW_TILE", {{"tile", std::to_string(spawned->value)},
                                             {"row", std::to_string(spawned->y + 1)},
                                             {"column", std::to_string(spawned->x + 1)}}));
  sentence(Highest(after));
  return out;
}

// Speaks 0 for a board without tiles.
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
