/*
 * Turns saved best tiles into coins and coins into open chapters, and keeps the unfinished board
 * of the chapter in play. Open() comes first, because StartGame(), RecordTurn() and KeepGame()
 * throw without a current chapter. StartGame() then sets the coin baseline for the game, and
 * RecordTurn() updates the best tile, the outcome and the stored board after each turn. Best tiles
 * and boards live in the preference store, whereas the won flag and the chapter just opened live
 * only in the object.
 */
#include "app/Progress.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "app/Globals.h"
#include "app/PlayerPrefsHelper.h"
#include "app/SavedBoard.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace {

Platform::PreferenceStore& Store() { return Platform::PreferenceStore::Current(); }

// The act is counted from 0 here but from 1 in the message, so index 1 is reported as act 2. A
// missing act and an empty one fail alike.
std::shared_ptr<ChapterData> FirstChapterOfAct(const StoryData& story, std::size_t act, const char* role) {
  if (story.acts.size() <= act || story.acts[act].chapters.empty())
    throw Platform::ResourceError(std::string("levels: no ") + role + " (act " + std::to_string(act + 1) +
                                  " of the story has no chapter)");
  return story.acts[act].chapters.front();
}

std::int32_t HighestTile(const ProjectTesselle::Board& board) {
  std::int32_t top = 0;
  for (const ProjectTesselle::Item& cell : board.Cells()) top = std::max(top, cell.Value);
  return top;
}

// The coins a best tile is worth: its tile index (1 for 2 ... 11 for 2048), 0 for no tile.
int TileIndex(std::int32_t best) { return best > 0 ? std::countr_zero(static_cast<std::uint32_t>(best)) : 0; }

// One tile at or above the objective is enough, so a 256 also wins a chapter whose objective is
// 128. An endless chapter is never won.
bool Wins(const ChapterData& chapter, const ProjectTesselle::Board& board) {
  return !chapter.unlimited && HighestTile(board) >= chapter.objective;
}

}  // namespace

std::string Progress::BestKey(int chapterId) { return PlayerPrefsHelper::LEVEL + std::to_string(chapterId); }

std::string Progress::BoardKey(int chapterId) { return PlayerPrefsHelper::BOARD + std::to_string(chapterId); }

std::int32_t Progress::Best(int chapterId) {
  const std::int32_t value = Store().GetInt(BestKey(chapterId));
  // What passes here goes to TileIndex(), whose count of trailing zero bits is a true tile index
  // only for a power of two: 128 gives 7.
  return value > 0 && ProjectTesselle::GameManager::IsCellValue(value) ? value : 0;
}

int Progress::Coins() const {
  int coins = 0;
  for (const auto& chapter : Chapters()) coins += TileIndex(Best(chapter->id));
  return coins;
}

// Empty pointers are left out, so callers can dereference each record without a test.
std::vector<std::shared_ptr<ChapterData>> Progress::Chapters() const {
  std::vector<std::shared_ptr<ChapterData>> all;
  for (const ActData& act : story_.acts)
    for (const auto& chapter : act.chapters)
      if (chapter) all.push_back(chapter);
  return all;
}

bool Progress::IsStoryChapter(const ChapterData* chapter) const {
  if (!chapter) return false;
  for (const auto& record : Chapters())
    if (record.get() == chapter) return true;
  return false;
}

std::shared_ptr<ChapterData> Progress::TutorialChapter() const {
  return FirstChapterOfAct(story_, 0, "tutorial chapter");
}

std::shared_ptr<ChapterData> Progress::FirstChapter() const { return FirstChapterOfAct(story_, 1, "first chapter"); }

// Matches by id, so a copy of a record finds its successor too. Writing the bound as i + 1 < size
// also keeps an empty list from wrapping the unsigned size below zero.
std::shared_ptr<ChapterData> Progress::NextChapter(const ChapterData& chapter) const {
  const auto all = Chapters();
  // The last chapter is not looked at: after it the story wraps to the first chapter.
  for (std::size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i]->id == chapter.id) return all[i + 1];
  return FirstChapter();
}

std::shared_ptr<ChapterData> Progress::StoredLastPlayed() const {
  const int id = Store().GetInt(PlayerPrefsHelper::LAST_PLAYED);
  for (const auto& chapter : Chapters())
    if (chapter->id == id) return chapter;
  return nullptr;
}

std::shared_ptr<ChapterData> Progress::LastPlayed() const {
  auto chapter = StoredLastPlayed();
  return chapter ? chapter : TutorialChapter();
}

// The lower bound is excluded and the upper one included: going from 5 to 8 coins opens chapters
// that require 6, 7 or 8, while one that requires 5 was open already.
std::vector<std::shared_ptr<ChapterData>> Progress::ChaptersOpenedBetween(int coinsBefore, int coinsAfter) const {
  std::vector<std::shared_ptr<ChapterData>> opened;
  for (const auto& chapter : Chapters())
    if (chapter->require > coinsBefore && chapter->require <= coinsAfter) opened.push_back(chapter);
  return opened;
}

std::shared_ptr<ChapterData> Progress::Open(std::shared_ptr<ChapterData> chapter) {
  // The condition is evaluated before the move, so the pointer is still intact when it is checked.
  current_ = IsStoryChapter(chapter.get()) ? std::move(chapter) : LastPlayed();
  // What the scenes read as the chapter to play.
  Globals::LEVEL = current_;
  Store().SetInt(PlayerPrefsHelper::LAST_PLAYED, current_->id);
  coinsAtStart_ = Coins();
  return current_;
}

// A continued game takes its coin baseline from the save, so coins earned before the break still
// count towards it; a new game starts from the present total. A save that fails to parse or breaks
// a check is logged and dropped, and play falls through to the new game.
ProjectTesselle::Game Progress::StartGame(ProjectTesselle::GameManager& engine,
                                          const ProjectTesselle::GameStartInput& size, bool* continued) {
  if (!current_) throw Platform::ArgumentError("no chapter is open");
  if (continued) *continued = false;
  // Cleared for each game, otherwise KeepGame() would go on refusing to store after an earlier
  // win.
  won_ = false;
  const std::string key = BoardKey(current_->id);
  const std::string text = Store().GetString(key);
  if (!text.empty()) {
    try {
      const SavedBoard saved = SavedBoard::Parse(text);
      ProjectTesselle::GameManager check;
      const ProjectTesselle::Game game = check.Restore(saved.Game, size);
      if (game.Score != saved.Score) throw Platform::FormatError("saved board: the score does not match the board");
      if (game.AvailableMoves.empty() || Wins(*current_, *game.Board))
        throw Platform::FormatError("saved board: the game had ended");
      // Checked on an engine of its own, so that a refused save leaves nothing half restored.
      coinsAtStart_ = saved.CoinsAtStart;
      if (continued) *continued = true;
      return engine.Restore(saved.Game, size);
    } catch (const std::exception& e) {
      Platform::Log::Error("chapter " + std::to_string(current_->id) + ": a new game, the saved one is dropped (" +
                           e.what() + ")");
      DropGame();
    }
  }
  coinsAtStart_ = Coins();
  return engine.Start(size);
}

TurnOutcome Progress::RecordTurn(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game) {
  if (!current_) throw Platform::ArgumentError("no chapter is open");
  if (!game.Board) throw Platform::ArgumentError("a turn without a board");
  TurnOutcome outcome;
  const std::int32_t top = HighestTile(*game.Board);
  const std::int32_t best = Best(current_->id);
  if (top > best) {
    // Must be stored before Coins() is called below, since the sum reads the best tiles from the
    // store.
    Store().SetInt(BestKey(current_->id), top);
    outcome.newBest = true;
    // Only this chapter's best changed: the coins are counted once, on a new best only.
    outcome.coinsGained = TileIndex(top) - TileIndex(best);
    // The total before the turn is worked back from the new one. Raising the best from 8 to 32
    // gains 5 - 3 = 2 coins; if the total is now 10, chapters that require 9 or 10 are reported as
    // opened.
    const int coinsAfter = Coins();
    outcome.opened = ChaptersOpenedBetween(coinsAfter - outcome.coinsGained, coinsAfter);
  }
  outcome.won = Wins(*current_, *game.Board);
  // A win takes precedence: a board that reaches the objective with no move left counts as won,
  // not lost.
  outcome.lost = !outcome.won && game.AvailableMoves.empty();
  if (outcome.won) {
    won_ = true;
    outcome.next = NextChapter(*current_);
    // Looks at the whole game, not just this turn, so a chapter opened some turns before the win
    // is still remembered for MapChapter() until MapShown() clears it.
    const auto opened = OpenedThisGame();
    if (!opened.empty()) justOpened_ = opened.front();
  }
  if (outcome.won || outcome.lost) {
    DropGame();
  } else {
    StoreGame(engine, game);
  }
  return outcome;
}

void Progress::KeepGame(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game) {
  if (!current_) throw Platform::ArgumentError("no chapter is open");
  // A won game stays over, even when an undo takes the winning turn back on its way to the dialog.
  if (won_ || !game.Board || game.AvailableMoves.empty() || Wins(*current_, *game.Board)) return;
  StoreGame(engine, game);
}

void Progress::EndGame() {
  // Before Open() there is no chapter to build a key from, so the call does nothing.
  if (current_) DropGame();
}

std::vector<std::shared_ptr<ChapterData>> Progress::OpenedThisGame() const {
  auto opened = ChaptersOpenedBetween(coinsAtStart_, Coins());
  // A win of the chapter before may have opened the one being played.
  std::erase_if(opened, [this](const auto& chapter) { return chapter == current_; });
  return opened;
}

// Unlike LastPlayed(), this does not throw for an empty story, and a stored id unknown to the
// story leads to the first chapter, not to the tutorial lookup.
std::shared_ptr<ChapterData> Progress::MapChapter() const {
  if (justOpened_) return justOpened_;
  if (auto chapter = StoredLastPlayed()) return chapter;
  const auto all = Chapters();
  return all.empty() ? nullptr : all.front();
}

// The board comes from the engine but the score from game, so both must describe the same turn:
// StartGame() refuses a save whose score differs from that of the restored board. The baseline is
// saved along with them so that a continued game can take it up again.
void Progress::StoreGame(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game) {
  SavedBoard saved;
  saved.Game = engine.Export();
  saved.Score = game.Score;
  saved.CoinsAtStart = coinsAtStart_;
  Store().SetString(BoardKey(current_->id), saved.Format());
}

// Needs a current chapter, which callers check first. The store is written only when there is a
// text to clear.
void Progress::DropGame() {
  const std::string key = BoardKey(current_->id);
  // The store has no removal: an empty text is no game.
  if (!Store().GetString(key).empty()) Store().SetString(key, "");
}
