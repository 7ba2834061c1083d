/*
 * Turns a game in progress into one line of text and back. Format writes six fields joined by ';',
 * and Parse splits them again, checking each before using it and throwing FormatError at the first
 * that does not fit. Both directions share the version and digit constants, so a change to the
 * layout has to be made on both sides. Parse fills a local object, so a failure hands the caller
 * nothing half-read.
 */
#include "app/SavedBoard.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Errors.h"

namespace {

constexpr std::string_view kVersion = "1";
// A character's position is the power of two it stands for, so reordering this string changes the
// meaning of texts already stored.
constexpr std::string_view kDigits = "0123456789ab";
constexpr std::size_t kMaxCells = 64;

// Gives one part more than there are separators, empty parts included: "a,,b" yields three, and an
// empty text yields one empty part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

template <class T>
T Number(std::string_view text, const char* what, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops quietly at the first character it cannot use, so the end is compared too:
  // "12x" is refused, as is a value too large for T.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw Platform::FormatError(std::string("saved board: ") + what + " is not a number: \"" + std::string(text) +
                                "\"");
  return value;
}

}  // namespace

std::string SavedBoard::Format() const {
  const auto& boards = Game.History;
  // The first board's size stands for the whole history; an empty history is written as 0x0, which
  // Parse refuses.
  const std::int32_t height = boards.empty() ? 0 : boards.front().Height();
  const std::int32_t width = boards.empty() ? 0 : boards.front().Width();
  char spawn[17];
  const auto end = std::to_chars(spawn, spawn + 16, Game.Spawn, 16).ptr;
  std::string text(kVersion);
  text += ';' + std::to_string(height) + 'x' + std::to_string(width) + ';';
  // to_chars writes no leading zeros, so they are added here: 0x2f becomes fourteen zeros and
  // "2f", the fixed 16 digits Parse requires.
  text.append(static_cast<std::size_t>(16 - (end - spawn)), '0').append(spawn, end);
  text += ';' + std::to_string(Score) + ';' + std::to_string(CoinsAtStart) + ';';
  text.reserve(text.size() + boards.size() * (static_cast<std::size_t>(height * width) + 1));
  for (std::size_t i = 0; i < boards.size(); ++i) {
    if (i > 0) text += ',';
    for (const ProjectTesselle::Item& cell : boards[i].Cells()) {
      int power = 0;
      // Counts halvings down to 1: 8 goes 4, 2, 1 and gives power 3. The cap at 11 keeps the index
      // inside kDigits.
      for (std::int32_t v = cell.Value; v > 1 && power < 11; v /= 2) ++power;
      text += kDigits[static_cast<std::size_t>(power)];
    }
  }
  return text;
}

SavedBoard SavedBoard::Parse(std::string_view text) {
  const std::vector<std::string_view> fields = Split(text, ';');
  if (fields.size() != 6)
    throw Platform::FormatError("saved board: 6 fields expected, " + std::to_string(fields.size()) + " found");
  if (fields[0] != kVersion)
    throw Platform::FormatError("saved board: unknown version \"" + std::string(fields[0]) + "\"");
  const std::vector<std::string_view> size = Split(fields[1], 'x');
  if (size.size() != 2) throw Platform::FormatError("saved board: no size (\"" + std::string(fields[1]) + "\")");
  const auto height = Number<std::int32_t>(size[0], "the height");
  const auto width = Number<std::int32_t>(size[1], "the width");
  // The signs are tested before the casts, since a negative number would become a huge size_t.
  if (height < 1 || width < 1 || static_cast<std::size_t>(height) * static_cast<std::size_t>(width) > kMaxCells)
    throw Platform::FormatError("saved board: a board of " + std::string(fields[1]) + " cells");
  if (fields[2].size() != 16) throw Platform::FormatError("saved board: the spawn state is not 16 hex digits");

  SavedBoard saved;
  saved.Game.Spawn = Number<std::uint64_t>(fields[2], "the spawn state", 16);
  saved.Score = Number<std::int32_t>(fields[3], "the score");
  saved.CoinsAtStart = Number<int>(fields[4], "the coins");
  const std::size_t cells = static_cast<std::size_t>(height) * static_cast<std::size_t>(width);
  const std::vector<std::string_view> rows = Split(fields[5], ',');
  if (rows.size() > ProjectTesselle::GameManager::HISTORY_LIMIT)
    throw Platform::FormatError("saved board: " + std::to_string(rows.size()) + " boards");
  for (std::string_view row : rows) {
    // The loop below relies on this length when it indexes `row`. An empty last field arrives as
    // one empty row and fails here.
    if (row.size() != cells)
      throw Platform::FormatError("saved board: a board of " + std::to_string(row.size()) + " cells, not " +
                                  std::to_string(cells));
    ProjectTesselle::Board board(height, width);
    std::size_t i = 0;
    for (ProjectTesselle::Item& cell : board.Cells()) {
      const std::size_t power = kDigits.find(row[i++]);
      if (power == std::string_view::npos)
        throw Platform::FormatError(std::string("saved board: '") + row[i - 1] + "' is not a tile");
      // Power 0 needs its own case because 1 << 0 would put a 1 in a free cell; 'b' gives 1 << 11,
      // or 2048.
      cell.Value = power == 0 ? 0 : 1 << power;
    }
    saved.Game.History.push_back(std::move(board));
  }
  return saved;
}
