#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ChapterData.h"
#include "app/StoryData.h"
#include "engine/Game.h"
#include "engine/GameManager.h"

// What one turn did to the player's progress.
class TurnOutcome {
 public:
  bool won = false;
  bool lost = false;
  bool newBest = false;
  int coinsGained = 0;
  // The chapters the turn's coins opened, in story order.
  std::vector<std::shared_ptr<ChapterData>> opened;
  // After a win: the chapter that comes next.
  std::shared_ptr<ChapterData> next;
};

// The player's progress over the story: best tiles per chapter (the coins are their tile indices),
// which chapters are open, the chapter being played and the last one played, and the game in
// progress of each chapter. Reads and writes the current preference store (which writes itself to
// storage); the keys and their meanings are the ones saves have always had.
class Progress {
 public:
  explicit Progress(const StoryData& story) : story_(story) {}

  // "save.level_" + id: the best tile reached in the chapter.
  static std::string BestKey(int chapterId);
  // "save.board_" + id: the chapter's game in progress (SavedBoard's text).
  static std::string BoardKey(int chapterId);
  // The stored best tile of a chapter; a value that is no tile (a damaged save) counts as nothing
  // reached, 0.
  static std::int32_t Best(int chapterId);

  // Sum over the story's chapters of the tile index of their best tiles.
  int Coins() const;
  bool IsOpen(const ChapterData& chapter) const { return chapter.require <= Coins(); }

  // --- the story ---
  std::vector<std::shared_ptr<ChapterData>> Chapters() const;
  // Whether `chapter` is one of the story's own records (not a copy).
  bool IsStoryChapter(const ChapterData* chapter) const;
  // The first chapter of the first act, and of the second; ResourceError when the story has none.
  std::shared_ptr<ChapterData> TutorialChapter() const;
  std::shared_ptr<ChapterData> FirstChapter() const;
  // The chapter after `chapter`; after the last one, or for one not in the story, FirstChapter().
  std::shared_ptr<ChapterData> NextChapter(const ChapterData& chapter) const;
  // The chapter stored as last played, else the tutorial's.
  std::shared_ptr<ChapterData> LastPlayed() const;
  // The chapters, in story order, that coinsAfter opens and coinsBefore did not.
  std::vector<std::shared_ptr<ChapterData>> ChaptersOpenedBetween(int coinsBefore, int coinsAfter) const;

  // --- the chapter being played ---
  // Makes `chapter` the one being played and the last played; one that is not the story's own
  // (none, a built-in record) gives way to LastPlayed(). Returns the chapter now played.
  std::shared_ptr<ChapterData> Open(std::shared_ptr<ChapterData> chapter);
  // The chapter Open() chose; nullptr before.
  const std::shared_ptr<ChapterData>& Current() const { return current_; }
  // The engine's game for the chapter being played: the stored game in progress when there is one
  // that fits the rules and has not ended, else a new game (a stored one that does not fit is
  // dropped with one log line). Sets `continued`.
  ProjectTesselle::Game StartGame(ProjectTesselle::GameManager& engine, const ProjectTesselle::GameStartInput& size,
                                  bool* continued = nullptr);
  // Records the turn the engine has just played: the best tile, and the game in progress (kept
  // while it goes on, dropped once it is won or lost).
  TurnOutcome RecordTurn(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game);
  // Stores the game in progress as it stands (after an undo); nothing once the game has been won.
  void KeepGame(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game);
  // The game was given up: the next opening of the chapter starts a new one.
  void EndGame();
  // What the game being played has brought since it began: coins, and the chapters they opened
  // (the chapter being played left out).
  int CoinsThisGame() const { return Coins() - coinsAtStart_; }
  std::vector<std::shared_ptr<ChapterData>> OpenedThisGame() const;

  // The chapter the map opens on: the one a win has just opened, until the map has shown it once,
  // else the last played, else the story's first; nullptr for a story without chapters.
  std::shared_ptr<ChapterData> MapChapter() const;
  void MapShown() { justOpened_ = nullptr; }

 private:
  // The chapter stored as last played; nullptr when the story has no chapter of that id.
  std::shared_ptr<ChapterData> StoredLastPlayed() const;
  void StoreGame(const ProjectTesselle::GameManager& engine, const ProjectTesselle::Game& game);
  void DropGame();

  const StoryData& story_;
  std::shared_ptr<ChapterData> current_;
  int coinsAtStart_ = 0;
  bool won_ = false;
  std::shared_ptr<ChapterData> justOpened_;
};
