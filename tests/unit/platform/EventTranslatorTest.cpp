/*
 * Feeds hand-made SDL events to the translator and reads the effect from the Input it writes to,
 * so no window or event queue is needed. Keys, mouse and touches end up in Input, while quit and
 * resize come back as the result of Handle. BeginFrame marks the border between frames: releases
 * and touch reports last until it is called, so the tests call it wherever old state would blur a
 * check.
 */
#include "platform/media/EventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

using Platform::EventTranslator;
using Platform::Input;
using Platform::Key;
using Platform::Vec2;

namespace {

// SDL_Event is a union, so only the fields belonging to the given type are filled in.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Positions are in window units with y down, as SDL reports them. `which` tells a real mouse from
// the one SDL makes up for touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down, and timestamps
// in milliseconds.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 timestamp = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.timestamp = timestamp;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // Gives two pixels per unit on both axes. Mouse positions are scaled by that factor, and finger
  // fractions are multiplied by the pixel size.
  EventTranslatorTest() : events(input) {
    // A high-DPI window: 540x960 units, 1080x1920 pixels.
    events.SetGeometry({540, 960, 1080, 1920});
  }
  // Declared before `events`, which is constructed from it.
  Input input;
  EventTranslator events;
};

TEST_F(EventTranslatorTest, KeyReleasesOfArrowsAndEscapeCountBackAsEscape) {
  struct Case {
    SDL_Keycode code;
    Key key;
    Uint16 mod = KMOD_NONE;
  };
  const Case cases[] = {{SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
                        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
                        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                        {SDLK_TAB, Key::Tab},       {SDLK_TAB, Key::BackTab, KMOD_LSHIFT},
                        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                        {SDLK_SPACE, Key::Enter}};
  for (const Case& c : cases) {
    // Several codes share one Key, such as Return and Space. Without a new frame, the release from
    // the case before would still show and fail the press check.
    input.BeginFrame();
    events.Handle(KeyEvent(SDL_KEYDOWN, c.code, 0, c.mod));
    EXPECT_FALSE(input.KeyReleased(c.key)) << "a press is not a release";
    events.Handle(KeyEvent(SDL_KEYUP, c.code, 0, c.mod));
    EXPECT_TRUE(input.KeyReleased(c.key)) << SDL_GetKeyName(c.code);
  }
  input.BeginFrame();
  events.Handle(KeyEvent(SDL_KEYUP, SDLK_a));
  // A release flagged as a repeat does not count, even for a mapped key.
  events.Handle(KeyEvent(SDL_KEYUP, SDLK_LEFT, 1));
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Escape, Key::Tab, Key::BackTab, Key::Enter})
    EXPECT_FALSE(input.KeyReleased(k));
}

TEST_F(EventTranslatorTest, MouseIsMappedToPixelsWithYUp) {
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerDown());
  // x is 10 * 2 = 20, and y is flipped from the bottom: 1920 - 20 * 2 = 1880.
  EXPECT_EQ(input.PointerPosition(), (Vec2{20, 1880}));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 270;
  motion.motion.y = 480;
  events.Handle(motion);
  EXPECT_EQ(input.PointerPosition(), (Vec2{540, 960}));

  events.Handle(MouseButton(SDL_MOUSEBUTTONUP, 540, 960));
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerDown());
  EXPECT_EQ(input.PointerPosition(), (Vec2{1080, 0}));
}

TEST_F(EventTranslatorTest, OnlyThePrimaryButtonOfARealMouseCounts) {
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
  // SDL also sends touches as mouse events under this id. Counting them would report one touch
  // twice, as a touch and as a click.
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.PointerPressed());
  EXPECT_FALSE(input.PointerDown());
}

TEST_F(EventTranslatorTest, TouchesAreTrackedByFingerInPixels) {
  events.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  ASSERT_EQ(input.TouchCount(), 1);
  // 0.25 * 1080 = 270 across, and (1 - 0.75) * 1920 = 480 up from the bottom.
  EXPECT_EQ(input.TouchPosition(), (Vec2{270, 480}));
  events.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.TouchPosition(), (Vec2{540, 960}));
  // The finger went from (270, 480) to (540, 960), and the delta is the difference, with y up as
  // well.
  EXPECT_EQ(input.TouchDelta(), (Vec2{270, 480}));
  EXPECT_FALSE(input.PointerPressed()) << "a touch is not a click";
  events.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.TouchCount(), 1) << "a finger that came and went before any frame is kept for one";
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);

  events.Handle(Finger(SDL_FINGERDOWN, 8, 0.25f, 0.75f));
  input.BeginFrame();  // a frame saw this one down
  // Unlike finger 7, this one has already been seen by a frame, so lifting it removes it at once.
  events.Handle(Finger(SDL_FINGERUP, 8, 0.25f, 0.75f));
  EXPECT_EQ(input.TouchCount(), 0);
}

// A busy frame reads several reports at once; each keeps the time SDL gave its event.
TEST_F(EventTranslatorTest, TouchReportsKeepTheirEventsTimes) {
  events.Handle(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f, 1000));
  events.Handle(Finger(SDL_FINGERMOTION, 3, 0.3f, 0.7f, 1016));
  events.Handle(Finger(SDL_FINGERMOTION, 3, 0.35f, 0.65f, 1290));
  auto reports = input.TouchReports();
  // The first contact counts as a report too, beside the two motions.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_DOUBLE_EQ(reports[0].time, 1.0);
  // Milliseconds become seconds: 1016 is 1.016.
  EXPECT_DOUBLE_EQ(reports[1].time, 1.016);
  EXPECT_DOUBLE_EQ(reports[2].time, 1.29);
  EXPECT_EQ(reports[2].position, input.TouchPosition());
  input.BeginFrame();
  EXPECT_TRUE(input.TouchReports().empty()) << "a frame sees only the reports made since the last one";
}

TEST_F(EventTranslatorTest, ReportsQuitAndResize) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(events.Handle(quit).quit);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_TRUE(events.Handle(resize).resized);
  // The flags belong to a single call, so the quit handled earlier does not show up in the result
  // for a resize.
  EXPECT_FALSE(events.Handle(resize).quit);
}

}  // namespace
