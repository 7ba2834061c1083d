#include "engine/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/SplitMix64.h"

namespace ProjectTesselle {

namespace {

// The origins a cell passes on when its tile moves: its first start, or nothing if it has none (a
// board whose origins were emptied and not reset), so a stray board never reads past the array.
void AppendFirstOrigin(const Item& item, ItemOrigin* out, std::size_t& count) {
  if (!item.MovedOrigins.empty()) out[count++] = item.MovedOrigins[0];
}

// Move(from, to); tells whether the tile slid or merged.
bool Step(Item& from, Item& to) {
  if (from.Value == GameManager::FREE || &from == &to) return false;
  ItemOrigin origins[OriginList::CAPACITY];
  std::size_t count = 0;
  if (from.Value > 0 && to.Value == GameManager::FREE) {
    to.Value = from.Value;
    to.Moved = true;
    AppendFirstOrigin(from, origins, count);
  } else if (to.Value < GameManager::MAX && from.Value > 0 && from.Value == to.Value && !from.Merged && !to.Merged) {
    to.Value *= 2;
    to.Merged = true;
    to.Moved = true;
    AppendFirstOrigin(from, origins, count);  // the tile that came in
    AppendFirstOrigin(to, origins, count);    // the tile that was there
  } else {
    return false;
  }
  to.MovedOrigins = OriginList(std::span<const ItemOrigin>(origins, count));
  from.Value = GameManager::FREE;
  from.Merged = false;
  from.Moved = false;
  return true;
}

// One pass on the board itself; tells whether any tile moved. Every slide or merge changes a value
// and brings tiles nearer the side, so a pass changes the values exactly when this is true.
bool Pass(Board& board, Movement move) {
  const std::int32_t height = board.Height();
  const std::int32_t width = board.Width();
  const std::span<Item> cells = board.Cells();
  auto at = [&](std::int32_t y, std::int32_t x) -> Item& {
    return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  };
  bool moved = false;
  // Cells nearer the side come first, so a tile moves at most one cell per pass.
  switch (move) {
    case Movement::Left:
      for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 1; x < width; ++x) moved |= Step(at(y, x), at(y, x - 1));
      break;
    case Movement::Right:
      for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = width - 2; x >= 0; --x) moved |= Step(at(y, x), at(y, x + 1));
      break;
    case Movement::Up:
      for (std::int32_t x = 0; x < width; ++x)
        for (std::int32_t y = 1; y < height; ++y) moved |= Step(at(y, x), at(y - 1, x));
      break;
    case Movement::Down:
      for (std::int32_t x = 0; x < width; ++x)
        for (std::int32_t y = height - 2; y >= 0; --y) moved |= Step(at(y, x), at(y + 1, x));
      break;
  }
  return moved;
}

// Whether a pass in this direction would move anything once the flags are reset: some tile has a
// free neighbour, or an equal one below MAX, on the side it moves to. The first such pair a pass
// reaches is still untouched then, so the pass moves it.
bool CanShift(const Board& board, Movement move) {
  const std::int32_t height = board.Height();
  const std::int32_t width = board.Width();
  const std::span<const Item> cells = board.Cells();
  std::int32_t dy = 0;
  std::int32_t dx = 0;
  switch (move) {
    case Movement::Left:
      dx = -1;
      break;
    case Movement::Right:
      dx = 1;
      break;
    case Movement::Up:
      dy = -1;
      break;
    case Movement::Down:
      dy = 1;
      break;
  }
  for (std::int32_t y = std::max(0, -dy); y < height - std::max(0, dy); ++y) {
    for (std::int32_t x = std::max(0, -dx); x < width - std::max(0, dx); ++x) {
      const std::int32_t from = cells[static_cast<std::size_t>(y * width + x)].Value;
      const std::int32_t to = cells[static_cast<std::size_t>((y + dy) * width + x + dx)].Value;
      if (from > 0 && (to == GameManager::FREE || (to == from && to < GameManager::MAX))) return true;
    }
  }
  return false;
}

}  // namespace

std::function<std::uint32_t()> GameManager::seed_source;

GameManager::GameManager() {
  score_values[4] = 4;
  for (std::int32_t value = 8; value <= MAX; value *= 2) {
    score_values[static_cast<std::size_t>(value)] = 2 * score_values[static_cast<std::size_t>(value / 2)] + value;
  }
  std::int32_t index = 1;
  for (std::int32_t value = 2; value <= MAX; value *= 2) values[static_cast<std::size_t>(value)] = index++;
  State = GameState::Loss;
}

// --- Public operations -------------------------------------------------------------------------

Game GameManager::Start(const GameStartInput& input) {
  Clean();
  Setup(input);
  spawn = SplitMix64(NewSpawnSeed());
  Fill_with_zeros_items();
  Create_random_item();
  Create_random_item();
  History_Save();
  return Update_and_Return();
}

Game GameManager::Turn(const GameTurnInput& input) {
  RequireBoard("Turn");
  LastMove = input.Move;
  if (Can_do_this_move()) {
    Move_Items();
    Create_random_item();
    History_Save();
  }
  return Update_and_Return();
}

Game GameManager::Undo() {
  RequireBoard("Undo");
  if (Can_undo()) History_Restore_last();
  return Update_and_Return();
}

Game GameManager::Reload(const Game& input) {
  // Checked before Clean so that a bad call leaves the running game as it was.
  if (!input.Board) throw std::invalid_argument("Reload needs a game with a board");
  Clean();
  Width = input.Width;
  Height = input.Height;
  Board = input.Board;
  spawn = SplitMix64(NewSpawnSeed());
  History_Save();
  return Update_and_Return();
}

SavedGame GameManager::Export() const {
  RequireBoard("Export");
  SavedGame saved;
  saved.History.reserve(history.size());
  for (const auto& board : history) saved.History.push_back(*board);
  saved.Spawn = spawn.State();
  return saved;
}

Game GameManager::Restore(const SavedGame& saved, const GameStartInput& size) {
  const auto& boards = saved.History;
  if (boards.empty()) throw std::invalid_argument("a saved game needs a board");
  if (boards.size() > HISTORY_LIMIT)
    throw std::invalid_argument("a saved game keeps at most " + std::to_string(HISTORY_LIMIT) + " boards, not " +
                                std::to_string(boards.size()));
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const ProjectTesselle::Board& board = boards[i];
    if (board.Height() != size.Height || board.Width() != size.Width)
      throw std::invalid_argument("saved board " + std::to_string(i) + " is " + std::to_string(board.Height()) +
                                  " by " + std::to_string(board.Width()) + ", not " + std::to_string(size.Height) +
                                  " by " + std::to_string(size.Width));
    for (const Item& cell : board.Cells())
      if (!IsCellValue(cell.Value))
        throw std::invalid_argument("saved board " + std::to_string(i) + " holds " + std::to_string(cell.Value) +
                                    ", which is not a tile");
    if (i > 0 && !IsTurnOf(boards[i - 1], board))
      throw std::invalid_argument("saved board " + std::to_string(i) + " is not a turn of the board before it");
  }
  Clean();
  Width = size.Width;
  Height = size.Height;
  for (const ProjectTesselle::Board& board : boards) {
    auto copy = std::make_shared<ProjectTesselle::Board>(board);
    // Nothing moved into place: the board is shown as it stands.
    Board_ResetOrigins(*copy);
    history.push_back(std::move(copy));
  }
  Board = history.back();
  spawn = SplitMix64(saved.Spawn);
  return Update_and_Return();
}

bool GameManager::IsTurnOf(const ProjectTesselle::Board& before, const ProjectTesselle::Board& after) {
  if (before.Height() != after.Height() || before.Width() != after.Width()) return false;
  for (Movement move : Calc_available_moves(before)) {
    ProjectTesselle::Board moved = before;
    Board_ResetStates(moved);
    while (Pass(moved, move)) {
    }
    // A move that is allowed always leaves a free cell, so exactly one cell differs: the spawn.
    const std::span<const Item> a = moved.Cells();
    const std::span<const Item> b = after.Cells();
    std::size_t differing = 0;
    bool spawned = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].Value == b[i].Value) continue;
      ++differing;
      spawned = spawned && a[i].Value == FREE && (b[i].Value == NEW_2 || b[i].Value == NEW_4);
    }
    if (differing == 1 && spawned) return true;
  }
  return false;
}

bool GameManager::IsCellValue(std::int32_t value) {
  return value == FREE || (value >= NEW_2 && value <= MAX && (value & (value - 1)) == 0);
}

Game GameManager::Continue() {
  RequireBoard("Continue");
  return Update_and_Return();
}

std::int32_t GameManager::ToTileIndex(std::int32_t value) const {
  return values[static_cast<std::size_t>(TableIndex(value))];
}

// --- Board operations --------------------------------------------------------------------------

void GameManager::Move(Item& from, Item& to) { Step(from, to); }

ProjectTesselle::Board GameManager::Move_Items(const ProjectTesselle::Board& board, Movement move) {
  ProjectTesselle::Board next = Board_Clone(board);
  Pass(next, move);
  return next;
}

void GameManager::Board_ResetStates(ProjectTesselle::Board& board) {
  for (Item& cell : board.Cells()) {
    cell.Merged = false;
    cell.Moved = true;
  }
}

void GameManager::Board_ResetOrigins(ProjectTesselle::Board& board) {
  const std::span<Item> cells = board.Cells();
  for (std::int32_t y = 0; y < board.Height(); ++y) {
    for (std::int32_t x = 0; x < board.Width(); ++x) {
      Item& cell = cells[static_cast<std::size_t>(y * board.Width() + x)];
      ItemOrigin origin;
      origin.Value = cell.Value;
      origin.X = x;
      origin.Y = y;
      cell.Moved = false;
      cell.MovedOrigins = OriginList{origin};
    }
  }
}

ProjectTesselle::Board GameManager::Board_Clone(const ProjectTesselle::Board& src) {
  // Cells are values, so the copy has its own cells; origin lists are immutable, so sharing them
  // and copying them cannot be told apart.
  return src;
}

bool GameManager::Board_Equals(const ProjectTesselle::Board& a, const ProjectTesselle::Board& b) {
  // The size comes from a; a b too small to hold a's cells is simply not equal.
  if (b.Height() < a.Height() || b.Width() < a.Width()) return false;
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    for (std::int32_t x = 0; x < a.Width(); ++x) {
      if (a.At(y, x).Value != b.At(y, x).Value) return false;
    }
  }
  return true;
}

std::vector<Movement> GameManager::Calc_available_moves(const ProjectTesselle::Board& matrix) {
  // Gives what one pass per direction on a reset copy, compared with that copy, gives (stale
  // flags never block a merge, the board is not touched), without copying the board four times.
  std::vector<Movement> moves;
  moves.reserve(4);
  for (Movement move : {Movement::Up, Movement::Down, Movement::Left, Movement::Right}) {
    if (CanShift(matrix, move)) moves.push_back(move);
  }
  return moves;
}

std::vector<GameManager::Point> GameManager::GetItemsByValue(const ProjectTesselle::Board& matrix, std::int32_t value) {
  // Counted first so the list is allocated once, and not at all when nothing matches.
  const std::span<const Item> cells = matrix.Cells();
  const auto count =
      std::count_if(cells.begin(), cells.end(), [value](const Item& cell) { return cell.Value == value; });
  std::vector<Point> points;
  if (count == 0) return points;
  points.reserve(static_cast<std::size_t>(count));
  for (std::int32_t y = 0; y < matrix.Height(); ++y) {
    for (std::int32_t x = 0; x < matrix.Width(); ++x) {
      if (cells[static_cast<std::size_t>(y * matrix.Width() + x)].Value == value) points.emplace_back(y, x);
    }
  }
  return points;
}

// --- Internal steps ----------------------------------------------------------------------------

void GameManager::Clean() {
  Board.reset();
  Width = -1;
  Height = -1;
  Score = -1;
  history = {};
}

void GameManager::Setup(const GameStartInput& input) {
  Width = input.Width;
  Height = input.Height;
  Board = std::make_shared<ProjectTesselle::Board>(Height, Width);
}

void GameManager::Fill_with_zeros_items() {
  for (Item& cell : Board->Cells()) cell = Item(0);
}

void GameManager::Create_random_item() {
  const std::vector<Point> free = GetItemsByValue(*Board, FREE);
  if (free.empty()) return;
  std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
  const Point& cell = free[pick(spawn)];
  Board->At(cell.y, cell.x).Value = isRandomTrue(NEW_4_PROB) ? NEW_4 : NEW_2;
}

bool GameManager::isRandomTrue(std::int32_t prob) {
  return std::uniform_int_distribution<std::int32_t>(0, 99)(spawn) < prob;
}

void GameManager::History_Save() {
  // Board_Clone is a plain copy, made here in place.
  history.push_back(std::make_shared<ProjectTesselle::Board>(*Board));
  if (history.size() > HISTORY_LIMIT) history.erase(history.begin());
}

bool GameManager::Can_undo() const { return history.size() > 1; }

void GameManager::History_Restore_last() {
  history.pop_back();
  Board = history.back();
}

void GameManager::Get_available_moves() { AvailableMoves = Calc_available_moves(*Board); }

void GameManager::Update_State() {
  if (!GetItemsByValue(*Board, MAX).empty()) {
    State = GameState::Won;
  } else if (!AvailableMoves.empty()) {
    State = GameState::Playing;
  } else {
    State = GameState::Loss;
  }
}

std::int32_t GameManager::Calc_score(const ProjectTesselle::Board& board) const {
  std::int32_t score = 0;
  for (const Item& cell : board.Cells()) score += score_values[static_cast<std::size_t>(TableIndex(cell.Value))];
  return score;
}

bool GameManager::Can_do_this_move() const {
  const std::vector<Movement> moves = Calc_available_moves(*Board);
  return std::find(moves.begin(), moves.end(), LastMove) != moves.end();
}

void GameManager::Move_Items() {
  Board_ResetStates(*Board);
  Board_ResetOrigins(*Board);
  // Passes until one changes nothing; running them on one working copy and stopping when no tile
  // moved is the same as comparing each pass's copy with the board before it.
  ProjectTesselle::Board current = Board_Clone(*Board);
  while (Pass(current, LastMove)) {
  }
  Board = std::make_shared<ProjectTesselle::Board>(std::move(current));
}

Game GameManager::Update_and_Return() {
  Get_available_moves();
  Update_State();
  Score = Calc_score(*Board);
  return Return();
}

Game GameManager::Return() const {
  Game snapshot;
  snapshot.Width = Width;
  snapshot.Height = Height;
  snapshot.Board = Board;
  snapshot.Score = Score;
  snapshot.State = State;
  snapshot.AvailableMoves = AvailableMoves;
  snapshot.CanUndo = Can_undo();
  return snapshot;
}

// --- Helpers -----------------------------------------------------------------------------------

std::function<std::uint32_t()> GameManager::SetSeedSource(std::function<std::uint32_t()> source) {
  return std::exchange(seed_source, std::move(source));
}

std::uint32_t GameManager::NextSeed() {
  if (seed_source) return seed_source();
  // Every spawn takes a seed. The default device reads rdseed or the kernel (about half a
  // microsecond a draw); rdrand gives one in a few nanoseconds where the CPU has it.
  static const std::unique_ptr<std::random_device> device = [] {
    try {
      return std::make_unique<std::random_device>("rdrand");
    } catch (const std::exception&) {
      return std::make_unique<std::random_device>();
    }
  }();
  return (*device)();
}

std::uint64_t GameManager::NewSpawnSeed() {
  const std::uint64_t high = NextSeed();
  return (high << 32) | NextSeed();
}

void GameManager::RequireBoard(const char* operation) const {
  if (!Board) throw std::logic_error(std::string(operation) + " needs a game begun by Start or Reload");
}

std::int32_t GameManager::TableIndex(std::int32_t value) { return value >= 0 && value <= MAX ? value : 0; }

}  // namespace ProjectTesselle
