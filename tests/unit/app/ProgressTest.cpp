#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "app/Progress.h"
#include "app/SavedBoard.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "support/ScopedGlobals.h"

using ProjectTesselle::Game;
using ProjectTesselle::GameManager;
using ProjectTesselle::GameStartInput;
using ProjectTesselle::GameTurnInput;
using ProjectTesselle::Movement;

namespace {

using Rows = std::vector<std::vector<std::int32_t>>;

// The fixture story: the tutorial (chapter 0, objective 16), then chapters 101 (objective 128),
// 102 (10 coins, 256), 103 (17 coins, 512), 104 (25 coins, 1024) and the endless 105 (34 coins).
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    auto seeds = std::make_shared<ProjectTesselle::SplitMix64>(11);
    globals.Set(&GameManager::SetSeedSource, [seeds] { return static_cast<std::uint32_t>((*seeds)()); })
        .Set(&Platform::Log::SetSink,
             [this](Platform::Log::Level, std::string_view line) { logged.emplace_back(line); });
  }

  static GameStartInput Size() {
    GameStartInput size;
    size.Width = 4;
    size.Height = 4;
    return size;
  }
  std::shared_ptr<ChapterData> Chapter(int id) {
    for (const auto& chapter : progress.Chapters())
      if (chapter->id == id) return chapter;
    throw std::runtime_error("no chapter " + std::to_string(id));
  }
  Game Put(const Rows& rows) {
    Game game;
    game.Height = 4;
    game.Width = 4;
    game.Board = std::make_shared<ProjectTesselle::Board>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) game.Board->At(y, x).Value = rows[y][x];
    return engine.Reload(game);
  }
  Game Turn(Movement move) {
    GameTurnInput input;
    input.Move = move;
    return engine.Turn(input);
  }
  // Plays up to `turns` turns, recording each, on whatever direction is first allowed.
  Game Play(Game game, int turns) {
    for (int i = 0; i < turns && !game.AvailableMoves.empty(); ++i) {
      game = Turn(game.AvailableMoves[static_cast<std::size_t>(i) % game.AvailableMoves.size()]);
      progress.RecordTurn(engine, game);
    }
    return game;
  }
  std::string StoredBoard(int id) { return env.Prefs().GetString(Progress::BoardKey(id)); }
  static std::vector<int> Ids(const std::vector<std::shared_ptr<ChapterData>>& chapters) {
    std::vector<int> ids;
    for (const auto& chapter : chapters) ids.push_back(chapter->id);
    return ids;
  }

  AppTestEnvironment env{"root"};
  TestSupport::ScopedGlobals globals;
  std::vector<std::string> logged;
  StoryData story = LevelDataLoader().Load();
  Progress progress{story};
  GameManager engine;
};

TEST_F(ProgressTest, KeysAreTheOnesSavesHaveAlwaysHadAndADamagedBestCountsNothing) {
  EXPECT_EQ(Progress::BestKey(102), "save.level_102");
  EXPECT_EQ(Progress::BoardKey(102), "save.board_102");
  struct Case {
    std::int32_t stored, best;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{64, 64}, Case{2048, 2048}, Case{3, 0}, Case{100, 0}, Case{-8, 0},
                        Case{4096, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.stored);
    env.Prefs().SetInt("save.level_103", c.stored);
    EXPECT_EQ(Progress::Best(103), c.best);
  }
  env.Prefs().SetInt("save.level_103", 0);
  env.Prefs().SetInt("save.level_0", 16);     // 4
  env.Prefs().SetInt("save.level_101", 8);    // 3
  env.Prefs().SetInt("save.level_102", 100);  // damaged: 0
  env.Prefs().SetInt("save.level_999", 64);   // no chapter of the story
  EXPECT_EQ(progress.Coins(), 7);
  EXPECT_TRUE(progress.IsOpen(*Chapter(101)));
  EXPECT_FALSE(progress.IsOpen(*Chapter(102)));
}

TEST_F(ProgressTest, OpeningAChapterMakesItTheOnePlayedAndTheLastPlayed) {
  EXPECT_EQ(progress.Open(Chapter(103)), Chapter(103));
  EXPECT_EQ(progress.Current(), Chapter(103));
  EXPECT_EQ(Globals::LEVEL, Chapter(103));
  EXPECT_EQ(env.Prefs().GetInt("save.last_played"), 103);
  // A record that is not the story's own (the built-in one) gives way to the last played.
  EXPECT_EQ(progress.Open(Globals::DefaultLevel()), Chapter(103));
  env.Prefs().SetInt("save.last_played", 999);
  EXPECT_EQ(progress.Open(nullptr), Chapter(0));
}

TEST_F(ProgressTest, ATurnSaysWhatItDidAndTheWinCountsTheWholeGame) {
  env.Prefs().SetInt("save.level_0", 16);    // 4 coins
  env.Prefs().SetInt("save.level_101", 64);  // 6 coins: chapter 102 (10) just open
  progress.Open(Chapter(102));
  progress.StartGame(engine, Size());

  // 64 + 64: a best of 128 in chapter 102, 7 coins, which pass chapter 103's 17.
  TurnOutcome first = progress.RecordTurn(
      engine, (Put({{64, 64, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}), Turn(Movement::Left)));
  EXPECT_FALSE(first.won);
  EXPECT_FALSE(first.lost);
  EXPECT_TRUE(first.newBest);
  EXPECT_EQ(first.coinsGained, 7);
  EXPECT_EQ(Ids(first.opened), std::vector<int>{103});
  EXPECT_EQ(Progress::Best(102), 128);
  EXPECT_FALSE(StoredBoard(102).empty()) << "a game that goes on is kept";

  // A turn below the best brings nothing.
  TurnOutcome quiet = progress.RecordTurn(
      engine, (Put({{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}), Turn(Movement::Left)));
  EXPECT_FALSE(quiet.newBest);
  EXPECT_EQ(quiet.coinsGained, 0);
  EXPECT_TRUE(quiet.opened.empty());

  TurnOutcome win = progress.RecordTurn(
      engine, (Put({{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}), Turn(Movement::Left)));
  EXPECT_TRUE(win.won);
  EXPECT_EQ(win.coinsGained, 1);
  EXPECT_EQ(win.next, Chapter(103));
  EXPECT_EQ(progress.CoinsThisGame(), 8) << "from a best of 0 to 256 in one game";
  EXPECT_EQ(Ids(progress.OpenedThisGame()), std::vector<int>{103});
  EXPECT_TRUE(StoredBoard(102).empty()) << "a won game starts afresh";
  progress.KeepGame(engine, engine.Undo());
  EXPECT_TRUE(StoredBoard(102).empty()) << "an undo on the way to the win dialog does not bring it back";
  EXPECT_EQ(progress.MapChapter(), Chapter(103)) << "the map opens on what the win opened";
  progress.MapShown();
  EXPECT_EQ(progress.MapChapter(), Chapter(102));
}

TEST_F(ProgressTest, AnEndlessChapterIsNeverWonAndALostOrGivenUpGameStartsAfresh) {
  env.Prefs().SetInt("save.level_104", 1024);
  progress.Open(Chapter(105));
  progress.StartGame(engine, Size());
  TurnOutcome big = progress.RecordTurn(
      engine, (Put({{1024, 1024, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}), Turn(Movement::Left)));
  EXPECT_FALSE(big.won);
  EXPECT_TRUE(big.newBest);
  EXPECT_FALSE(StoredBoard(105).empty());

  // Left fills the board and nothing merges.
  TurnOutcome lost = progress.RecordTurn(
      engine, (Put({{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}), Turn(Movement::Left)));
  ASSERT_TRUE(engine.Continue().AvailableMoves.empty());
  EXPECT_TRUE(lost.lost);
  EXPECT_TRUE(StoredBoard(105).empty());
  // An undo from the loss dialog makes it a game again.
  progress.KeepGame(engine, engine.Undo());
  EXPECT_FALSE(StoredBoard(105).empty());
  progress.EndGame();
  EXPECT_TRUE(StoredBoard(105).empty());
}

TEST_F(ProgressTest, TheBoardInProgressContinuesAfterARestartWithItsUndoAndItsSpawns) {
  progress.Open(Chapter(101));
  bool continued = true;
  Game game = Play(progress.StartGame(engine, Size(), &continued), 70);
  EXPECT_FALSE(continued);
  ASSERT_FALSE(game.AvailableMoves.empty()) << "the seed must leave a game in play";
  const std::string text = StoredBoard(101);
  EXPECT_LT(text.size(), 1000u) << "50 boards of 16 cells and a few numbers";

  env.Restart();
  Progress next(story);
  GameManager again;
  next.Open(Chapter(101));
  Game restored = next.StartGame(again, Size(), &continued);
  EXPECT_TRUE(continued);
  EXPECT_TRUE(GameManager::Board_Equals(*restored.Board, *game.Board));
  EXPECT_EQ(restored.Score, game.Score);
  EXPECT_TRUE(restored.CanUndo);
  // The same turn on both spawns the same tile.
  GameTurnInput input;
  input.Move = game.AvailableMoves.front();
  EXPECT_TRUE(GameManager::Board_Equals(*again.Turn(input).Board, *engine.Turn(input).Board));
  EXPECT_TRUE(logged.empty());
}

TEST_F(ProgressTest, ASavedBoardThatDoesNotFitIsDroppedWithOneLineAndANewGameStarts) {
  progress.Open(Chapter(101));
  Play(progress.StartGame(engine, Size()), 5);
  const std::string good = StoredBoard(101);
  SavedBoard saved = SavedBoard::Parse(good);
  ASSERT_EQ(saved.Game.History.size(), 6u);

  auto with = [&](auto change) {
    SavedBoard copy = saved;
    change(copy);
    return copy.Format();
  };
  const std::string boards = good.substr(good.rfind(';') + 1);
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"not a saved board", "garbage"},
      {"another version", std::string("2").append(good, 1)},
      {"a size that is not the board's", std::string("1;3x3").append(good, good.find(';', 2))},
      {"a board cut short", good.substr(0, good.size() - 1)},
      {"a cell that is no tile", good.substr(0, good.size() - 1) + "z"},
      {"a spawn state that is not hex", with([](SavedBoard&) {}).replace(6, 1, "g")},
      {"a score that does not match", with([](SavedBoard& s) { s.Score += 4; })},
      {"a history that does not lead to the board",
       with([](SavedBoard& s) { std::swap(s.Game.History[2], s.Game.History[3]); })},
      {"a tile no turn could make", with([](SavedBoard& s) { s.Game.History.back().At(0, 0).Value = 2048; })},
      {"a game that had ended", with([](SavedBoard& s) {
         ProjectTesselle::Board full(4, 4);
         const std::int32_t rows[4][4] = {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}};
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < 4; ++x) full.At(y, x).Value = rows[y][x];
         s.Game.History = {full};
         s.Score = 0;
       })},
      {"more boards than undo keeps", good + std::string(",") + boards.substr(0, 16) + std::string(50 * 17, ',')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logged.clear();
    env.Prefs().SetString(Progress::BoardKey(101), c.text);
    bool continued = true;
    GameManager fresh;
    const Game game = progress.StartGame(fresh, Size(), &continued);
    EXPECT_FALSE(continued);
    EXPECT_FALSE(game.CanUndo) << "a new game";
    EXPECT_EQ(logged.size(), 1u);
    if (!logged.empty()) {
      EXPECT_NE(logged[0].find("chapter 101"), std::string::npos) << logged[0];
    }
    EXPECT_TRUE(StoredBoard(101).empty()) << "dropped, so it is not read again";
  }

  // The untouched text still continues.
  env.Prefs().SetString(Progress::BoardKey(101), good);
  bool continued = false;
  progress.StartGame(engine, Size(), &continued);
  EXPECT_TRUE(continued);
}

}  // namespace
