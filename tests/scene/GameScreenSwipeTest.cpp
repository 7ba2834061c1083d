// Finger and mouse swipes on the real "Game" scene, played as a player's hand would: paths with
// slow starts, drift and jitter, at 30 to 120 frames per second, with touch reports that come late
// or not at all for a while, on three phone shapes. The board stands on its corner: a swipe
// towards the upper right edge is Up, upper left Left, lower left Down and lower right Right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/LayoutRect.h"

using Platform::Vec2;

namespace {

// One gesture of the table: where the finger goes, in what time, and how it wavers.
struct Gesture {
  const char* name;
  float degrees;      // direction of the way, counter-clockwise from the right
  float length;       // of the way, in board widths
  float seconds;      // from the first movement to the last
  bool slowStart;     // the finger creeps first, then speeds up
  float jitter;       // pixels of wobble on each frame, up to this much
  const char* lands;  // cell the 8 ends on, or "" for no move
};

// 45 degrees is Up: the 8 at row 1, column 1 goes to row 0; 135 Left, 225 Down, 315 Right.
const Gesture kGestures[] = {
    {"straight towards the upper right edge", 45, 0.3f, 0.15f, false, 0, "0x1"},
    {"straight towards the upper left edge", 135, 0.3f, 0.15f, false, 0, "1x0"},
    {"straight towards the lower left edge", 225, 0.3f, 0.15f, false, 0, "3x1"},
    {"straight towards the lower right edge", 315, 0.3f, 0.15f, false, 0, "1x3"},
    {"up and right, drifting 25 degrees towards the top", 70, 0.3f, 0.2f, false, 2, "0x1"},
    {"up and right, drifting 25 degrees towards the right", 20, 0.3f, 0.2f, false, 2, "0x1"},
    {"up and left, drifting 30 degrees towards the top", 105, 0.3f, 0.2f, false, 3, "1x0"},
    {"down and left, drifting 30 degrees towards the left", 195, 0.3f, 0.2f, false, 3, "3x1"},
    {"down and right, drifting 25 degrees towards the bottom", 290, 0.3f, 0.2f, false, 2, "1x3"},
    {"down and right, drifting 25 degrees towards the right", 340, 0.3f, 0.2f, false, 2, "1x3"},
    {"slow start up and right, 1 pixel of jitter", 45, 0.35f, 0.35f, true, 1, "0x1"},
    {"slow start up and left, 3 pixels of jitter", 135, 0.35f, 0.35f, true, 3, "1x0"},
    {"slow start down and left, 5 pixels of jitter", 225, 0.35f, 0.35f, true, 5, "3x1"},
    {"slow start down and right, 5 pixels of jitter", 315, 0.35f, 0.35f, true, 5, "1x3"},
    {"short flick up and right", 50, 0.12f, 0.07f, false, 1, "0x1"},
    {"short flick up and left", 140, 0.12f, 0.07f, false, 1, "1x0"},
    {"short flick down and left", 220, 0.12f, 0.07f, false, 1, "3x1"},
    {"short flick down and right", 310, 0.12f, 0.07f, false, 1, "1x3"},
    {"a long, slow swipe down and right", 320, 0.55f, 0.6f, true, 2, "1x3"},
    {"a tap that wobbles", 45, 0.01f, 0.1f, false, 2, ""},
    {"straight towards the right corner", 0, 0.3f, 0.15f, false, 0, ""},
    {"straight towards the top corner", 90, 0.3f, 0.15f, false, 0, ""},
    {"within 3 degrees of the left", 183, 0.3f, 0.15f, false, 0, ""},
};

struct Setting {
  int width, height, fps;
};

class GameScreenSwipe : public ::testing::Test, public GameScreenFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // The board's square on the screen, in pixels.
  Platform::Rect BoardOnScreen() { return Find("UIBoard").Rect()->ScreenRect(); }

  // The finger's position on each frame, from where it comes down to where it lifts, centred on
  // the board's centre, in whole pixels as a touch screen reports them. Jitter comes from a fixed
  // sequence, so every run draws the same hand.
  std::vector<Vec2> PathOf(const Gesture& g, int fps, std::uint32_t seed) {
    const Platform::Rect board = BoardOnScreen();
    const float radians = g.degrees * std::numbers::pi_v<float> / 180;
    const Vec2 way{std::cos(radians) * g.length * board.width, std::sin(radians) * g.length * board.width};
    const Vec2 from{std::round(board.x + board.width / 2 - way.x / 2),
                    std::round(board.y + board.height / 2 - way.y / 2)};
    const int frames = std::max(1, static_cast<int>(std::lround(g.seconds * static_cast<float>(fps))));
    std::vector<Vec2> path{from};
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      if (g.slowStart) t = t * t * t;
      const Vec2 at = from + way * t + Wobble(g.jitter, seed);
      path.push_back({std::round(at.x), std::round(at.y)});
    }
    return path;
  }

  // 1 to `amplitude` pixels on each axis, either sign; none when the amplitude is 0.
  static Vec2 Wobble(float amplitude, std::uint32_t& seed) {
    if (amplitude <= 0) return {};
    auto next = [&seed, amplitude] {
      seed = seed * 1664525u + 1013904223u;
      const float unit = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
      const float size = 1 + (amplitude - 1) * unit;
      return (seed & 1u) ? size : -size;
    };
    const float x = next();
    return {x, next()};
  }

  // The cell holding the 8, the only tile that no spawn can make.
  std::string CellOfTheEight() { return CellOfTheEight(*Screen().Turn().Game().Board); }
  static std::string CellOfTheEight(const ProjectTesselle::Board& board) {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (board.At(y, x).Value == 8) return GameBoardView::TileName(y, x);
    return "";
  }
};

const GameScreenFixture::Rows kEightInTheMiddle = {{{0, 0, 0, 0}, {0, 8, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

TEST_F(GameScreenSwipe, EveryFingerPathPlaysTheMoveOfItsDiagonalOnEveryPhoneShapeAt30And60Fps) {
  for (const Setting& s : {Setting{540, 960, 30}, Setting{540, 960, 60}, Setting{1080, 2400, 30},
                           Setting{1080, 2400, 60}, Setting{540, 1260, 30}, Setting{540, 1260, 60}}) {
    const std::string setting =
        std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.fps) + " fps";
    runtime.SetScreenSize(s.width, s.height);
    driver.Clock().SetStep(1.0f / static_cast<float>(s.fps));
    Open(StoryChapter(102));
    std::uint32_t seed = 9;
    for (const Gesture& g : kGestures) {
      SCOPED_TRACE(setting + ": " + g.name);
      SetBoard(kEightInTheMiddle);
      driver.TouchPath(PathOf(g, s.fps, seed));
      driver.StepFrames(2);
      const bool played = *g.lands != '\0';
      EXPECT_EQ(CellOfTheEight(), played ? g.lands : "1x1");
      EXPECT_EQ(Screen().Turn().Game().CanUndo, played);
      if (played) {
        // One swipe, one move: a single step back finds the 8 where it started.
        const ProjectTesselle::Game before = Main::Instance().Core->Undo();
        EXPECT_EQ(before.Board->At(1, 1).Value, 8) << "more than one move was played";
      }
    }
  }
}

// A hand as a touch screen reports it: straight strokes of the finger, reported at the screen's
// touch rate with some timing jitter, each report at its own time, and read by frames of their own
// lengths, as a busy phone draws them. A frame that no report reached sees the finger where it
// was, although it is still on its way.
struct Hand {
  const char* name;
  std::vector<float> frameMs;  // the frames' lengths, taken in turn
  float touchHz;
  float jitterMs;              // each report comes up to this much early or late
  float gapMs;                 // the longest time without a report in the middle of each stroke
  std::vector<float> strokes;  // the direction of each stroke, in degrees; a second one goes back,
                               // so that its move could always be played
  float pauseMs;               // the finger stays still between two strokes
  int moves;
  const char* firstLands;  // the cell of the 8 after the first move
};

const Hand kHands[] = {
    {"120 fps, touches reported at 60 Hz", {8.3f}, 60, 0, 0, {45}, 0, 1, "0x1"},
    {"120 fps, touches at 60 Hz, 4 ms late or early", {8.3f}, 60, 4, 0, {135}, 0, 1, "1x0"},
    {"60 fps, touches at 60 Hz, 7 ms late or early", {16.7f}, 60, 7, 0, {225}, 0, 1, "3x1"},
    {"90 fps, touches at 60 Hz", {11.1f}, 60, 3, 0, {315}, 0, 1, "1x3"},
    {"60 fps, 50 ms without a report in the middle", {16.7f}, 60, 2, 50, {45}, 0, 1, "0x1"},
    {"120 fps, touches at 120 Hz, 50 ms without a report in the middle", {8.3f}, 120, 2, 50, {225}, 0, 1, "3x1"},
    {"a busy phone, frames of 16 to 100 ms", {16, 100, 40, 70, 16, 90}, 60, 4, 0, {135}, 0, 1, "1x0"},
    {"frames of 100 ms, 80 ms without a report", {100}, 60, 2, 80, {315}, 0, 1, "1x3"},
    {"60 fps, a hesitation of 130 ms, then back down and left", {16.7f}, 60, 2, 0, {45, 225}, 130, 1, "0x1"},
    {"frames of 16 to 100 ms, a hesitation of 150 ms, then on", {16, 100, 33, 80}, 60, 2, 0, {135, 315}, 150, 1, "1x0"},
    {"frames of 100 ms, a hesitation of 150 ms, then on", {100}, 60, 3, 0, {315, 135}, 150, 1, "1x3"},
    {"60 fps, up and right, a rest of 250 ms, back down and left", {16.7f}, 60, 2, 0, {45, 225}, 250, 2, "0x1"},
    {"120 fps, up and left, a rest of 300 ms, back down and right", {8.3f}, 60, 2, 0, {135, 315}, 300, 2, "1x0"},
    {"frames of 100 ms, down and right, a rest of 250 ms, back up and left",
     {100},
     60,
     2,
     0,
     {315, 135},
     250,
     2,
     "1x3"},
    {"frames of 16 to 100 ms, down and left, a rest of 250 ms, back",
     {100, 16, 60, 33},
     120,
     0,
     0,
     {225, 45},
     250,
     2,
     "3x1"},
};

// The finger's reports of a hand: strokes of a quarter of the board's width in a fifth of a second
// each, the first centred on the board; the first report puts the finger down.
std::vector<Platform::TouchReport> ReportsOf(const Hand& h, Platform::Rect board, std::uint32_t seed) {
  constexpr float kStrokeSeconds = 0.2f;
  auto wayOf = [&](float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return Vec2{std::cos(radians), std::sin(radians)} * (0.25f * board.width);
  };
  const Vec2 centre{board.x + board.width / 2, board.y + board.height / 2};
  Vec2 from = centre - wayOf(h.strokes.front()) * 0.5f;
  std::vector<Platform::TouchReport> reports{{0, {std::round(from.x), std::round(from.y)}}};
  float start = 0;
  for (float degrees : h.strokes) {
    const Vec2 way = wayOf(degrees);
    const float gapFrom = std::ceil(0.4f * kStrokeSeconds * h.touchHz) / h.touchHz;
    const float gapTo = gapFrom + h.gapMs / 1000 - 1e-4f;
    float last = start;
    for (int i = 1;; ++i) {
      const float t = static_cast<float>(i) / h.touchHz;
      if (t > kStrokeSeconds + 0.5f / h.touchHz) break;
      if (t > gapFrom + 1e-4f && t < gapTo) continue;
      seed = seed * 1664525u + 1013904223u;
      const float late = h.jitterMs / 1000 * (static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1);
      const Vec2 at = from + way * std::min(1.0f, t / kStrokeSeconds);
      last = std::max(last + 1e-3f, start + t + late);  // reports keep their order
      reports.push_back({last, {std::round(at.x), std::round(at.y)}});
    }
    from = from + way;
    // The pause runs from the last report of this stroke to the first of the next.
    start = last + h.pauseMs / 1000 - 1 / h.touchHz;
  }
  return reports;
}

// Still frames and late, long frames in the middle of one stroke do not split it into two moves,
// nor does a hesitation; a real rest does.
TEST_F(GameScreenSwipe, OnlyARestOfTheFingerEndsItsSwipeNotAFrameWithoutAReportOrAHesitation) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{540, 1260}}) {
    runtime.SetScreenSize(width, height);
    Open(StoryChapter(102));
    for (const Hand& h : kHands) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ": " + h.name);
      SetBoard(kEightInTheMiddle);
      std::vector<float> frames;
      for (float ms : h.frameMs) frames.push_back(ms / 1000);
      driver.TouchReports(ReportsOf(h, BoardOnScreen(), 14), frames);
      driver.StepFrames(2);
      // Step back through the moves played, back to the board the hand began on.
      std::vector<std::string> cells{CellOfTheEight()};  // after the last move first
      for (bool more = Screen().Turn().Game().CanUndo; more;) {
        const ProjectTesselle::Game before = Main::Instance().Core->Undo();
        cells.push_back(CellOfTheEight(*before.Board));
        more = before.CanUndo;
      }
      EXPECT_EQ(cells.size() - 1, static_cast<std::size_t>(h.moves));
      if (cells.size() > 1) {
        EXPECT_EQ(cells[cells.size() - 2], h.firstLands);
      }
    }
  }
}

// The markers show the player which way is which: each stands beyond the edge its move pushes the
// tiles against, and a swipe from the board's centre towards it plays that move.
TEST_F(GameScreenSwipe, ASwipeTowardsEachMarkerPushesTheTilesAgainstTheEdgeUnderIt) {
  struct Case {
    ProjectTesselle::Movement move;
    bool row;   // the edge is a row (else a column)
    int index;  // of that row or column
    const char* lands;
  };
  const Case cases[] = {{ProjectTesselle::Movement::Up, true, 0, "0x1"},
                        {ProjectTesselle::Movement::Down, true, 3, "3x1"},
                        {ProjectTesselle::Movement::Left, false, 0, "1x0"},
                        {ProjectTesselle::Movement::Right, false, 3, "1x3"}};
  Open(StoryChapter(102));
  auto* camera = Find("Main Camera").GetComponent<Platform::Camera>();
  auto onScreen = [&](const std::string& name) {
    return camera->WorldToScreenPoint(Find(name).WorldPosition(), runtime.ScreenWidth(), runtime.ScreenHeight()).XY();
  };
  for (const Case& c : cases) {
    const std::string marker = "Move " + GameBoardView::MovementName(c.move);
    SCOPED_TRACE(marker);
    const Vec2 at = onScreen(marker);
    std::vector<std::pair<float, std::string>> cells;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        cells.push_back({(onScreen(GameBoardView::TileName(y, x)) - at).Length(), GameBoardView::TileName(y, x)});
    std::sort(cells.begin(), cells.end());
    for (int i = 0; i < 4; ++i) {
      const std::string& cell = cells[static_cast<std::size_t>(i)].second;
      EXPECT_EQ(cell[c.row ? 0 : 2] - '0', c.index) << cell << " is among the four cells nearest the marker";
    }

    SetBoard(kEightInTheMiddle);
    const Platform::Rect board = BoardOnScreen();
    const Vec2 centre{board.x + board.width / 2, board.y + board.height / 2};
    const Vec2 towards = (at - centre) * (60 / (at - centre).Length());
    driver.Swipe(centre, centre + towards, 4);
    driver.StepFrames(2);
    EXPECT_EQ(CellOfTheEight(), c.lands);
  }
}

TEST_F(GameScreenSwipe, AFingerThatStartsOffTheBoardPlaysNothing) {
  Open(StoryChapter(102));
  SetBoard(kEightInTheMiddle);
  const Platform::Rect board = BoardOnScreen();
  const Vec2 below{board.x + board.width / 2, board.y - 40};
  driver.Swipe(below, below + Vec2{30, -30}, 4);  // away from the board, under it
  driver.StepFrames(2);
  EXPECT_EQ(CellOfTheEight(), "1x1");
  EXPECT_FALSE(Screen().Turn().Game().CanUndo);
}

// From a tall phone's shape, where the board has its designed size, to a tablet's, where it grows.
TEST_F(GameScreenSwipe, TheMouseStillSwipesNearTheBoardsEdgeAfterTheWindowIsResized) {
  runtime.SetScreenSize(540, 1260);
  Open(StoryChapter(102));
  const float before = Find("UIBoard").Rect()->Size().x;
  runtime.SetScreenSize(1200, 1600);
  driver.StepFrame();
  ASSERT_GT(Find("UIBoard").Rect()->Size().x, before * 1.05f);
  const Platform::Rect area = Find("UIBoard").Rect()->ScreenRect();
  struct Case {
    Vec2 press;
    Vec2 by;
    const char* lands;
  };
  const float inset = area.width * 0.08f;
  const Case cases[] = {
      {{area.x + inset, area.y + area.height / 2}, {-60, 60}, "1x0"},
      {{area.x + area.width - inset, area.y + area.height / 2}, {60, -60}, "1x3"},
      {{area.x + area.width / 2, area.y + area.height - inset}, {60, 60}, "0x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lands);
    SetBoard(kEightInTheMiddle);
    driver.PressPointer(c.press);
    driver.StepFrame();
    driver.MovePointer(c.press + c.by);
    driver.ReleasePointer(c.press + c.by);
    driver.StepFrames(3);
    EXPECT_EQ(CellOfTheEight(), c.lands);
  }
}

}  // namespace
