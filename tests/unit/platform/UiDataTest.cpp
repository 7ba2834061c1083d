/*
 * Checks the numbers and messages behind the user interface: camera and canvas scaling, rectangle
 * layout, typed reading of settings, sprites, button clicks and input. Many tests build objects in
 * the runtime's active scene and read computed values back. The sprite tests load through the
 * current resource store and look at the errors the base fixture captures from the log. The sprite
 * cache is reached through static calls, so a test that needs a fresh load, or that swaps the
 * store, clears it itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Settings.h"
#include "platform/core/Sprite.h"
#include "platform/core/SpriteDisplay.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Platform::Color;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

namespace {

class UiDataTest : public RuntimeFixture {
 protected:
  // The base constructor has already made the runtime, so it can be used here.
  UiDataTest() { runtime->SetScreenSize(1080, 1920); }
};

TEST_F(UiDataTest, CameraProjectsWorldToScreenAndBack) {
  SceneObject& cam = Scene().AddRoot("Main Camera");
  auto& camera = cam.AddComponent<Platform::Camera>();
  camera.orthographicSize = 5;
  cam.SetLocalPosition({1, 2, -10});
  EXPECT_EQ(Platform::Camera::Main(), &camera);
  // The orthographic size is half the visible height, so 1920 pixels cover 10 units: 192 pixels
  // each.
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(1920), 192);
  EXPECT_EQ(camera.WorldToScreenPoint({1, 2, 0}, 1080, 1920), (Vec3{540, 960, 0}));
  // The point is 1 unit right of the camera and 2 below it: 540 + 192 = 732 and 960 - 2 * 192 =
  // 576. Screen y grows upwards.
  EXPECT_EQ(camera.WorldToScreenPoint({2, 0, 0}, 1080, 1920), (Vec3{732, 576, 0}));
  EXPECT_EQ(camera.ScreenToWorldPoint({732, 576, 0}, 1080, 1920), (Vec3{2, 0, 0}));
  cam.SetActive(false);
  EXPECT_EQ(Platform::Camera::Main(), nullptr);
}

TEST_F(UiDataTest, CanvasScaleFactorBlendsWidthAndHeightGeometrically) {
  struct Case {
    int width, height;
    float match;
    float expected;
  };
  // The scale is the width ratio to the power 1 - match times the height ratio to the power match,
  // against 1080 x 1920. For 1080 x 960 the ratios are 1 and 0.5, so a match of 0.5 gives the
  // square root of 0.5, about 0.7071, where a plain average would give 0.75.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1}, {540, 960, 0.5f, 0.5f},         {1080, 960, 0, 1},
      {1080, 960, 1, 0.5f},  {1080, 960, 0.5f, 0.70710678f},
  };
  SceneObject& root = Scene().AddRoot("UICanvas");
  auto& canvas = root.AddComponent<Platform::Canvas>();
  for (const Case& c : cases) {
    runtime->SetScreenSize(c.width, c.height);
    canvas.match = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-6) << c.width << "x" << c.height << " match " << c.match;
  }
}

TEST_F(UiDataTest, LayoutUnderCanvasIsInScreenPixels) {
  runtime->SetScreenSize(540, 960);  // canvas scale 0.5 against 1080 x 1920
  SceneObject& root = Scene().AddRoot("UICanvas");
  root.AddComponent<Platform::Canvas>();
  root.AddComponent<Platform::LayoutRect>();
  // World positions are in screen pixels, here the middle of 540 x 960, while Size stays in canvas
  // units, 540 / 0.5 = 1080 wide.
  EXPECT_EQ(root.WorldPosition(), (Vec3{270, 480, 0}));
  EXPECT_EQ(root.Rect()->Size(), (Vec2{1080, 1920}));

  SceneObject& button = root.AddChild("Button");
  auto& rect = button.AddComponent<Platform::LayoutRect>();
  rect.sizeDelta = {200, 100};
  button.SetLocalPosition({100, -200, 0});
  EXPECT_EQ(rect.anchoredPosition, (Vec2{100, -200}));
  // The local offset is scaled by 0.5 before it is added to the root's centre: 270 + 50 = 320 and
  // 480 - 100 = 380.
  EXPECT_EQ(button.WorldPosition(), (Vec3{320, 380, 0}));
  // 200 x 100 units become 100 x 50 pixels around the centre (320, 380), which puts the lower-left
  // corner at (270, 355).
  EXPECT_EQ(rect.ScreenRect(), (Platform::Rect{270, 355, 100, 50}));

  // Stretched along the top edge with a 40-unit margin, pivot at the top.
  SceneObject& bar = root.AddChild("Bar");
  auto& top = bar.AddComponent<Platform::LayoutRect>();
  top.anchorMin = {0, 1};
  top.anchorMax = {1, 1};
  top.pivot = {0.5f, 1};
  top.sizeDelta = {-80, 150};
  // Between spread anchors sizeDelta is added to the parent's extent, 1080 - 80 = 1000; where the
  // anchors coincide it is the size itself, 150.
  EXPECT_EQ(top.Size(), (Vec2{1000, 150}));
  EXPECT_EQ(bar.LocalPosition(), (Vec3{0, 960, 0}));
  // The bar hangs from the top edge at 960 pixels: 960 - 75 = 885, and its 500 pixels are centred
  // on 270, so it starts at 20.
  EXPECT_EQ(top.ScreenRect(), (Platform::Rect{20, 885, 500, 75}));
  // SetSize takes the final size and works back to the delta: 500 - 1080 = -580.
  top.SetSize({500, 100});
  EXPECT_EQ(top.sizeDelta, (Vec2{-580, 100}));
}

TEST_F(UiDataTest, CanvasWithoutRectangleStillAnchorsItsChildrenToTheScreen) {
  runtime->SetScreenSize(1080, 1920);
  SceneObject& root = Scene().AddRoot("UICanvas");
  // No LayoutRect is added to the root, so the child's anchors fall back to the screen: 1080 - 100
  // = 980 and 1920 - 50 = 1870.
  root.AddComponent<Platform::Canvas>();
  SceneObject& corner = root.AddChild("TopRight");
  auto& rect = corner.AddComponent<Platform::LayoutRect>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.sizeDelta = {100, 50};
  EXPECT_EQ(rect.ScreenRect(), (Platform::Rect{980, 1870, 100, 50}));
}

TEST_F(UiDataTest, SettingsReadValuesAndNameWrongKinds) {
  const auto node = nlohmann::json::parse(R"({
      "hex": "FF000080", "hash": "#00ff00", "floats": [0.25, 0.5, 1], "bad": "12345",
      "n": 2.5, "i": 3, "b": true, "s": "text", "v2": [1, 2], "v3": [1, 2, 3], "e": "sliced"})");
  Platform::Settings s(node, "Thing");
  Color c;
  ASSERT_TRUE(s.Read("hex", c));
  // Eight hex digits are red, green, blue, alpha, so 80 is 128 / 255. Six digits or three floats,
  // as below, leave alpha at 1.
  EXPECT_EQ(c, (Color{1, 0, 0, 128 / 255.0f}));
  s.Read("hash", c);
  EXPECT_EQ(c, (Color{0, 1, 0, 1}));
  s.Read("floats", c);
  EXPECT_EQ(c, (Color{0.25f, 0.5f, 1, 1}));
  Vec3 v3;
  s.Read("v2", v3);
  EXPECT_EQ(v3, (Vec3{1, 2, 0}));
  float untouched = 7;
  // An absent setting is no error: Read returns false and leaves the variable alone, so a default
  // set beforehand survives.
  EXPECT_FALSE(s.Read("absent", untouched));
  EXPECT_EQ(untouched, 7);
  enum class Kind { Simple, Sliced } kind = Kind::Simple;
  s.ReadEnum("e", kind, {{"simple", Kind::Simple}, {"sliced", Kind::Sliced}});
  EXPECT_EQ(kind, Kind::Sliced);

  struct Case {
    std::function<void()> read;
    const char* message;
  };
  int i = 0;
  bool b = false;
  std::string text;
  Vec2 v2;
  std::array<float, 2> step{};
  // Values are not converted between kinds: 2.5 is no integer, 3 is no bool and true is no text.
  // Three numbers are refused for a Vec2, though two were accepted for a Vec3 above. The lambdas
  // hold the locals by reference and run only in the loop below.
  const Case cases[] = {
      {[&] { s.Read("bad", c); }, "Thing.bad: expected a colour"},
      {[&] { s.Read("s", c); }, "Thing.s: expected a colour"},
      {[&] { s.Read("n", i); }, "Thing.n: expected an integer"},
      {[&] { s.Read("i", b); }, "Thing.i: expected true or false"},
      {[&] { s.Read("b", text); }, "Thing.b: expected a text"},
      {[&] { s.Read("v3", v2); }, "Thing.v3: expected [x, y]"},
      {[&] { s.Read("v3", step); }, "Thing.v3: expected two numbers"},
      {[&] { s.Read("s", untouched); }, "Thing.s: expected a number"},
      {[&] {
         s.ReadEnum("s", kind, {{"simple", Kind::Simple}, {"sliced", Kind::Sliced}});
       },
       "Thing.s: expected one of simple, sliced"},
  };
  for (const Case& k : cases) {
    try {
      k.read();
      ADD_FAILURE() << k.message;
    } catch (const Platform::ResourceError& e) {
      EXPECT_EQ(std::string(e.what()), k.message);
    }
  }
}

TEST_F(UiDataTest, SpritesLoadByPathIgnoringCaseWithBorders) {
  auto dot = Platform::Sprite::Load("SPRITES/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->Width(), 4);
  EXPECT_EQ(dot->Height(), 2);
  EXPECT_EQ(dot->Border().left, 1);
  EXPECT_EQ(dot->Border().right, 2);
  EXPECT_EQ(dot->Border().bottom, 1);
  EXPECT_EQ(Platform::Sprite::Load("Sprites/Dot"), dot);  // cached
  auto plain = Platform::Sprite::Load("Sprites/Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->Border().IsZero());

  SceneObject& o = Scene().AddRoot("Wallpaper");
  auto& display = o.AddComponent<Platform::SpriteDisplay>();
  EXPECT_EQ(display.SizeAtScale1(), (Vec2{0, 0}));
  display.sprite = plain;
  EXPECT_EQ(display.SizeAtScale1(), (Vec2{2, 1}));

  EXPECT_EQ(Platform::Sprite::Load("Sprites/Missing"), nullptr);
  // A picture that does not decode is like a missing one, with one log line per scene.
  EXPECT_EQ(Platform::Sprite::Load("Sprites/Broken"), nullptr);
  EXPECT_EQ(Platform::Sprite::Load("Sprites/Broken"), nullptr);
  // The one entry is for the broken picture, asked for twice; the missing one was not logged at
  // all.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Sprites/Broken"), std::string::npos) << errors[0];
  errors.clear();
  // A path that climbs out of the resource folder throws, where a picture that is merely missing
  // gives null.
  EXPECT_THROW(Platform::Sprite::Load("../outside"), Platform::ResourceError);
}

TEST_F(UiDataTest, ADamagedNineSliceSidecarIsLoggedAndThePictureDrawnStretched) {
  TestSupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Sprites");
  Platform::ResourceStore files(folder.Path());
  // Declared after the store and so destroyed before it, which keeps the store alive for as long
  // as this object is in charge of the setting.
  TestSupport::ScopedGlobals scoped;
  scoped.Set(&Platform::ResourceStore::SetCurrent, &files);
  // 4294967297 is 2^32 + 1, which would pass as a border of 1 if it were cut to 32 bits.
  const char* damaged[] = {
      "{", "[1]", R"({"left": -1})", R"({"left": 4294967297})", R"({"top": 1e300})", R"({"right": "2"})"};
  for (const char* sidecar : damaged) {
    SCOPED_TRACE(sidecar);
    // Without this, the second round would get the sprite cached by the first and never read its
    // own sidecar.
    Platform::Sprite::ClearCache();
    errors.clear();
    std::filesystem::copy_file(store.Root() / "Sprites" / "Dot.png", folder.Path() / "Sprites" / "Dot.png",
                               std::filesystem::copy_options::overwrite_existing);
    folder.Write("Sprites/Dot.slice.json", sidecar);
    auto dot = Platform::Sprite::Load("Sprites/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Width(), 4);
    EXPECT_TRUE(dot->Border().IsZero());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Sprites/Dot.slice: ", 0), 0u) << errors[0];
  }
  // The cached Dot came from the temporary folder and has no border; left in place, it could be
  // handed to a later test that expects the fixture's picture.
  Platform::Sprite::ClearCache();
}

// Pictures are decoded when their pixels are first asked for, or ahead on a thread of their own,
// and again after they were let go.
TEST_F(UiDataTest, SpritePixelsAreDecodedOnFirstUseOrAheadAndAgainAfterRelease) {
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded on first use");
    Platform::Sprite::ClearCache();
    errors.clear();
    auto dot = Platform::Sprite::Load("Sprites/Dot");
    ASSERT_NE(dot, nullptr);
    if (ahead) dot->DecodeAhead();
    SDL_Surface* pixels = dot->Surface();  // waits for the decoding under way
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(dot->Decoded());
    EXPECT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(pixels->w, 4);
    // The bytes are copied out because the surface is let go below. Pitch times height takes in
    // any padding at the row ends.
    const std::vector<Uint8> first(static_cast<const Uint8*>(pixels->pixels),
                                   static_cast<const Uint8*>(pixels->pixels) + pixels->pitch * pixels->h);
    dot->ReleasePixels();
    EXPECT_FALSE(dot->Decoded());
    if (ahead) dot->DecodeAhead();
    SDL_Surface* again = dot->Surface();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<Uint8>(static_cast<const Uint8*>(again->pixels),
                                 static_cast<const Uint8*>(again->pixels) + again->pitch * again->h),
              first);

    // An intact header over damaged pixels: the size is known, the picture shows nothing, said
    // once, on the thread that asks for it.
    auto truncated = Platform::Sprite::Load("Sprites/Truncated");
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(truncated->Width(), 4);
    if (ahead) truncated->DecodeAhead();
    // Even when decoding ahead has been asked for, the failure is not logged until Surface is
    // called.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(truncated->Surface(), nullptr);
    EXPECT_EQ(truncated->Surface(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sprites/Truncated: cannot decode picture"), std::string::npos) << errors[0];
  }
  // Pictures still being decoded ahead are waited for, not freed under their decoder.
  auto dot = Platform::Sprite::Load("Sprites/Dot");
  // Releasing first gives DecodeAhead something to do. The next two calls then drop this test's
  // reference and the cache's while that work may still be running.
  dot->ReleasePixels();
  dot->DecodeAhead();
  dot.reset();
  Platform::Sprite::ClearCache();
}

TEST_F(UiDataTest, ButtonListenersRunInOrderIsolatedAndNotWhenDisabled) {
  SceneObject& o = Scene().AddRoot("Play");
  auto& button = o.AddComponent<Platform::Button>();
  std::vector<int> calls;
  button.AddListener([&] { calls.push_back(1); });
  button.AddListener([&] { throw Platform::NotFoundError("Missing"); });
  button.AddListener([&] {
    calls.push_back(3);
    button.AddListener([&] { calls.push_back(4); });  // joins from the next click
  });
  button.Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(errors, (std::vector<std::string>{"Button click on Play: Missing"}));
  button.interactable = false;
  button.Click();
  // Had the disabled button run its listeners, 1, 3 and 4 would have been added, making five
  // entries.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UiDataTest, InputEdgesLastOneFrame) {
  auto& input = runtime->GetInput();
  input.ReleaseKey(Platform::Key::Left);
  input.PressPointer({10, 20});
  input.TouchDown(7, {0, 0}, 0);
  input.TouchMove(7, {30, 40}, 0.01);
  bool seen = false;
  // Edges are gone by the time Step returns, so they have to be looked at from inside the frame.
  runtime->AddPreFrameStep([&] {
    if (runtime->FrameCount() == 1)
      seen = input.KeyReleased(Platform::Key::Left) && input.PointerPressed() && input.TouchDelta() == Vec2{30, 40};
  });
  Frames(1);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(input.KeyReleased(Platform::Key::Left));
  EXPECT_FALSE(input.PointerPressed());
  // Being held down is a state and outlasts the frame; only the press itself was an edge.
  EXPECT_TRUE(input.PointerDown());
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.TouchDelta(), (Vec2{0, 0}));
  EXPECT_EQ(input.TouchPosition(), (Vec2{30, 40}));
  input.TouchUp(7);
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
