/*
 * Checks label textures, sprite copies, screenshots and the desktop device, mostly by drawing with
 * a software renderer into a 200x100 surface in memory and reading the pixels back. The fixture
 * makes a resource store current and collects error lines from the log, so a test can count what
 * was reported. The label and sprite caches are used in two ways: a plain lookup makes what it
 * lacks on the spot, while a lookup given a Needs list enters it there for a later Render or
 * Prepare call. Tests of the second way compare its results with those of plain lookups, or track
 * what exists after each call.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/core/PngCodec.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/TextLabel.h"
#include "platform/media/DesktopDevice.h"
#include "platform/media/FontCache.h"
#include "platform/media/LabelTextures.h"
#include "platform/media/Screenshot.h"
#include "platform/media/SpriteTextures.h"
#include "platform/media/Window.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Platform::LabelTextures;
using Platform::TextLabel;

namespace {

// A software renderer drawing into a plain surface: no window, no video driver.
class SurfaceRenderer : public ::testing::Test {
 protected:
  // The resource store and the log sink are put in place before a test body runs, so fonts opened
  // there come from the default root and errors logged there land in the list.
  SurfaceRenderer() : store(Platform::ResourceStore::DefaultRoot()) {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::Log::SetSink, [this](Platform::Log::Level level, std::string_view line) {
          // Lines below error level are dropped here. The line is copied into a string because a
          // view does not keep its text alive.
          if (level == Platform::Log::Level::Error) errors.emplace_back(line);
        });
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  // The renderer goes first because it draws into the surface without owning it. Caches that are
  // locals of a test body are gone by then, so their textures never outlive the renderer.
  ~SurfaceRenderer() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  Platform::ResourceStore store;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<std::string> errors;
  // Declared last and so destroyed first: the sink captures this fixture and the current store
  // points into it, so both members must still exist while the globals are being dealt with.
  TestSupport::ScopedGlobals globals;
};

using LabelTexturesTest = SurfaceRenderer;

// RenderCount is the probe: it must stand still when a lookup repeats what is already there, and
// go up by exactly one for each change that alters the pixels.
TEST_F(LabelTexturesTest, ALabelIsRenderedAgainOnlyWhenWhatItShowsChanges) {
  ASSERT_NE(renderer, nullptr);
  Platform::FontCache fonts;
  LabelTextures labels(renderer, fonts);
  TextLabel label;
  label.SetText("Hello");
  const auto first = labels.Get(label, 20, 0, LabelTextures::LineAlign::Left);
  ASSERT_NE(first.texture, nullptr);
  EXPECT_EQ(labels.RenderCount(), 1u);

  labels.Get(label, 20, 0, LabelTextures::LineAlign::Left);
  label.color = {1, 0, 0, 0.5f};  // colour is applied when drawing
  // This places the text within its box, unlike LineAlign, which arranges the lines inside the
  // texture. Setting the same text again must not count as a change either.
  label.SetAlignment(Platform::TextAlignment::UpperLeft);
  label.SetText("Hello");
  labels.Get(label, 20, 0, LabelTextures::LineAlign::Left);
  EXPECT_EQ(labels.RenderCount(), 1u);

  // One change to the label or to the arguments of its lookup. A row without a change to the label
  // passes a lambda that does nothing.
  struct Step {
    const char* what;
    void (*change)(TextLabel&);
    int pixelSize;
    int wrap;
    LabelTextures::LineAlign align;
  };
  // The rows build on each other: the label keeps its new text and style, and size 40 and wrap 90
  // are repeated once introduced, so each row differs from the one before in a single respect.
  const Step steps[] = {
      {"text", [](TextLabel& l) { l.SetText("Hello there"); }, 20, 0, LabelTextures::LineAlign::Left},
      {"style", [](TextLabel& l) { l.SetStyle(Platform::FontStyle::Bold); }, 20, 0, LabelTextures::LineAlign::Left},
      {"pixel size", [](TextLabel&) {}, 40, 0, LabelTextures::LineAlign::Left},
      {"wrap width", [](TextLabel&) {}, 40, 90, LabelTextures::LineAlign::Left},
      {"line alignment", [](TextLabel&) {}, 40, 90, LabelTextures::LineAlign::Center},
  };
  // One render has happened so far, so the five rows must bring the count to 2, 3, 4, 5 and 6.
  std::uint64_t expected = 1;
  for (const Step& s : steps) {
    s.change(label);
    labels.Get(label, s.pixelSize, s.wrap, s.align);
    EXPECT_EQ(labels.RenderCount(), ++expected) << s.what;
  }
  // The arguments of the last row again, so this returns the texture already made.
  const auto wrapped = labels.Get(label, 40, 90, LabelTextures::LineAlign::Center);
  EXPECT_LE(wrapped.width, 90);
  // One line at size 40 is about twice as high as the first texture at size 20, so anything above
  // that shows that the text was broken into lines.
  EXPECT_GT(wrapped.height, 2 * first.height) << "two lines at twice the size";

  // Labels not drawn in a frame are forgotten at its end.
  labels.EndFrame();
  EXPECT_EQ(labels.Count(), 1u);
  // No lookup came between the two calls, so the label counts as not drawn in the second frame and
  // is dropped.
  labels.EndFrame();
  EXPECT_EQ(labels.Count(), 0u);
}

// Bold must come out wider than regular at the same size, which shows that a different face was
// used and not the regular one again.
TEST_F(LabelTexturesTest, FacesComeFromTheFamilyAndAMissingFontDrawsNothing) {
  Platform::FontCache fonts;
  LabelTextures labels(renderer, fonts);
  TextLabel regular, bold, missing;
  for (TextLabel* l : {&regular, &bold, &missing}) l->SetText("Wide words");
  bold.SetStyle(Platform::FontStyle::Bold);
  missing.SetFont("Fonts/NoSuchFont");
  const int regularWidth = labels.Get(regular, 24, 0, LabelTextures::LineAlign::Left).width;
  const int boldWidth = labels.Get(bold, 24, 0, LabelTextures::LineAlign::Left).width;
  EXPECT_GT(boldWidth, regularWidth);
  EXPECT_EQ(labels.Get(missing, 24, 0, LabelTextures::LineAlign::Left).texture, nullptr);
  // A new text forces another attempt to render with the missing font. The error list must still
  // hold one line afterwards, so the failure is remembered by font and not by text.
  missing.SetText("again");
  labels.Get(missing, 24, 0, LabelTextures::LineAlign::Left);
  ASSERT_EQ(errors.size(), 1u) << "a missing font is reported once";
  EXPECT_NE(errors[0].find("Fonts/NoSuchFont"), std::string::npos);
}

// Goes through the three steps of rendering away from the main thread: Prepare lists, Render works
// on the other thread and keeps its problems to itself, and ReportRendered logs them on the thread
// that calls it.
TEST_F(LabelTexturesTest, ListedTextsAreRenderedOnAnotherThreadAndTheirProblemsLoggedOnTheMainOne) {
  std::vector<std::thread::id> loggedOn;
  // Takes the place of the fixture's sink to note the thread of each line as well, whatever its
  // level.
  globals.Set(&Platform::Log::SetSink, [&](Platform::Log::Level level, std::string_view line) {
    if (level == Platform::Log::Level::Error) errors.emplace_back(line);
    loggedOn.push_back(std::this_thread::get_id());
  });
  // The game's fonts and a damaged one, which can only be found out by opening it.
  TestSupport::TempFolder folder;
  // Write leaves an empty file at the path it returns, so the copy has to be allowed to overwrite;
  // copy_file would otherwise fail on a file that exists.
  for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"})
    std::filesystem::copy_file(Platform::ResourceStore::DefaultRoot() / "Fonts" / (std::string(face) + ".ttf"),
                               folder.Write(std::string("Fonts/") + face + ".ttf", ""),
                               std::filesystem::copy_options::overwrite_existing);
  folder.Write("Fonts/Broken.ttf", "not a font");
  Platform::ResourceStore fontStore(folder.Path());
  // Must come before the first lookup of a font, or the faces would be taken from the default
  // root, which has no broken one.
  globals.Set(&Platform::ResourceStore::SetCurrent, &fontStore);
  // Two font caches, so the expected sizes come from faces that the other thread never touched.
  Platform::FontCache fonts, directFonts;
  LabelTextures labels(renderer, fonts), direct(renderer, directFonts);
  TextLabel plain, wrapped, broken;
  plain.SetText("Highest tile");
  wrapped.SetText("Swipe towards an edge and equal tiles merge");
  wrapped.SetStyle(Platform::FontStyle::Bold);
  broken.SetText("Goal");
  broken.SetFont("Fonts/Broken");
  LabelTextures::Needs needs;
  // A width of 0 is how Prepare says that the texture is not there yet and that the label went
  // into the list.
  for (TextLabel* l : {&plain, &wrapped, &broken})
    EXPECT_EQ(labels.Prepare(*l, 20, 120, LabelTextures::LineAlign::Center, &needs).width, 0) << "listed, not rendered";
  ASSERT_FALSE(needs.Empty());
  // The get() waits for the other thread to finish, so the labels, the list and the errors are not
  // touched from two threads at once.
  Platform::RunAhead([&] { labels.Render(needs); }).get();
  EXPECT_TRUE(errors.empty()) << "nothing is logged from the other thread";
  labels.ReportRendered();
  EXPECT_TRUE(needs.Empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Broken.ttf cannot be opened"), std::string::npos) << errors[0];
  // Covers lines of each level, not just the error, so a warning logged from the other thread
  // would fail here too.
  for (const std::thread::id id : loggedOn) EXPECT_EQ(id, std::this_thread::get_id());
  // Size 20, wrap width 120 and centred lines have to be repeated exactly: other values would ask
  // for a different texture and render it here, hiding whether Render had made it.
  for (TextLabel* l : {&plain, &wrapped}) {
    const auto made = labels.Get(*l, 20, 120, LabelTextures::LineAlign::Center);
    const auto expected = direct.Get(*l, 20, 120, LabelTextures::LineAlign::Center);
    ASSERT_NE(made.texture, nullptr);
    EXPECT_EQ(made.width, expected.width);
    EXPECT_EQ(made.height, expected.height);
  }
  // The damaged font still gives no texture when a plain lookup asks for it directly.
  EXPECT_EQ(labels.Get(broken, 20, 120, LabelTextures::LineAlign::Center).texture, nullptr);
}

// With a deadline that has passed, one text is rendered in each call, and those left are listed
// again by the next frame's record until every one is there.
TEST_F(LabelTexturesTest, ListedTextsRenderedBeforeADeadlineAreFinishedInLaterCalls) {
  Platform::FontCache fonts, directFonts;
  LabelTextures labels(renderer, fonts), direct(renderer, directFonts);
  std::vector<TextLabel> texts(3);
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i].SetText("Chapter " + std::to_string(i + 1));
  // The present moment is already past, or just passing, when Render looks at it, so each call
  // stops after the one text it is bound to make.
  const Platform::Deadline passed = std::chrono::steady_clock::now();
  std::vector<std::size_t> listed;
  // Four rounds are enough: 3 texts are missing, then 2, 1 and 0, and the empty list ends the
  // loop. The limit of five keeps the test from running forever if Render made no progress.
  for (int call = 0; call < 5; ++call) {
    // A new list each round stands for the record of a new frame: texts left over are found again
    // because their lookup still fails, not because the old list was kept.
    LabelTextures::Needs needs;
    std::size_t missing = 0;
    for (TextLabel& l : texts)
      if (labels.Prepare(l, 20, 0, LabelTextures::LineAlign::Left, &needs).width == 0) ++missing;
    listed.push_back(missing);
    if (needs.Empty()) break;
    labels.Render(needs, passed);
  }
  EXPECT_EQ(listed, (std::vector<std::size_t>{3, 2, 1, 0}));
  for (TextLabel& l : texts) {
    const auto made = labels.Get(l, 20, 0, LabelTextures::LineAlign::Left);
    ASSERT_NE(made.texture, nullptr);
    EXPECT_EQ(made.width, direct.Get(l, 20, 0, LabelTextures::LineAlign::Left).width);
  }
  // The lookups just above must have found finished textures. Rendering again in any of them would
  // have raised the count past 3.
  EXPECT_EQ(labels.RenderCount(), 3u) << "each text rendered once";
}

// The cache goes by label object, so labels with equal text are rendered separately. That lets the
// third one show which size the shared face is left at.
TEST_F(LabelTexturesTest, SizesShareOneOpenedFaceAndOneLineIsOnlyAsWideAsItsText) {
  Platform::FontCache fonts;
  LabelTextures labels(renderer, fonts);
  TextLabel small, large, smallAgain, centred, right, twoLines;
  for (TextLabel* l : {&small, &large, &smallAgain, &centred, &right}) l->SetText("Hello");
  twoLines.SetText("Hello there, wide world");
  const auto first = labels.Get(small, 20, 0, LabelTextures::LineAlign::Left);
  const auto big = labels.Get(large, 40, 0, LabelTextures::LineAlign::Left);
  // Rendered right after size 40 from the same opened face. If the size were not set again, this
  // texture would come out as large as the one before.
  const auto back = labels.Get(smallAgain, 20, 0, LabelTextures::LineAlign::Left);
  EXPECT_EQ(fonts.OpenCount(), 1u);
  EXPECT_GT(big.height, first.height);
  EXPECT_EQ(back.width, first.width) << "the face is set back to the smaller size";
  EXPECT_EQ(back.height, first.height);

  // The renderer places a one-line texture in its box; lines of a wrapped text are aligned inside it.
  EXPECT_EQ(labels.Get(centred, 20, 300, LabelTextures::LineAlign::Center).width, first.width);
  // The box of 300 pixels is wider than the word, so nothing wraps and the texture keeps the width
  // of the text whatever the alignment.
  EXPECT_EQ(labels.Get(right, 20, 300, LabelTextures::LineAlign::Right).width, first.width);
  const auto wrapped = labels.Get(twoLines, 20, 150, LabelTextures::LineAlign::Left);
  // Once the text does wrap, a left-aligned texture takes the full wrap width, even if its longest
  // line is shorter.
  EXPECT_EQ(wrapped.width, 150);
  EXPECT_GT(wrapped.height, first.height);
}

// Compares three renderings of the same text: on one line, wrapped to the left at the full box,
// and centred. The centred one may use less width but must not gain a line.
TEST_F(LabelTexturesTest, ACentredTextOfAFewLinesIsWrappedNarrowerInAsManyLines) {
  Platform::FontCache fonts;
  LabelTextures labels(renderer, fonts);
  // At its box's width each text leaves a short last line.
  struct Case {
    std::string text;
    int box;
  };
  for (const Case& c :
       {Case{"Leave the chapter now?", 190}, Case{"One two three four five six seven eight nine ten", 300},
        Case{"One two three four five six seven eight nine ten", 200}}) {
    TextLabel line, left, centred;
    for (TextLabel* l : {&line, &left, &centred}) l->SetText(c.text);
    // The unwrapped rendering gives the length of the whole text and the height of one line, from
    // which the number of lines is worked out below.
    const auto one = labels.Get(line, 20, 0, LabelTextures::LineAlign::Left);
    const int lineWidth = one.width;
    const auto ragged = labels.Get(left, 20, c.box, LabelTextures::LineAlign::Left);
    const auto balanced = labels.Get(centred, 20, c.box, LabelTextures::LineAlign::Center);
    // Without this the text would fit on one line, nothing would wrap and the comparisons would
    // mean nothing.
    ASSERT_GT(lineWidth, c.box) << c.text;
    EXPECT_EQ(balanced.height, ragged.height) << c.text << ": as many lines";
    EXPECT_LT(balanced.width, ragged.width) << c.text;
    // Dividing the heights gives the number of lines. A text 400 pixels long in three lines must
    // be at least 400 / 3 - 2 = 131 wide; the 2 is slack.
    EXPECT_GE(balanced.width, lineWidth / (ragged.height / one.height) - 2) << c.text << ": no narrower than its lines";
  }
}

// Draws the label both ways over the same background, once in white with the renderer's modulation
// and once with the colour already in the texture, and compares the pixels.
TEST_F(LabelTexturesTest, ATintedLabelLooksLikeTheWhiteOneDrawnInItsColour) {
  Platform::FontCache fonts;
  LabelTextures labels(renderer, fonts);
  TextLabel label;
  label.SetText("Tint me");
  // No list is passed, so Prepare renders at once and returns the real size, which the destination
  // needs to draw the texture unscaled.
  const auto size = labels.Prepare(label, 30, 0, LabelTextures::LineAlign::Left);
  ASSERT_GT(size.width, 0);
  const SDL_Rect dest{4, 4, size.width, size.height};
  // Clears first, so that no earlier picture shows through a half transparent label, and sets both
  // modulations on each call because a texture keeps them between draws.
  const auto draw = [&](SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    return Platform::Screenshot::Capture(renderer);
  };
  // Colours are 0xRRGGBBAA: one opaque, one black at about half alpha and one at about a quarter.
  for (const std::uint32_t rgba : {0xE74C3CFFu, 0x00000080u, 0x2ECC7140u}) {
    SDL_Texture* white = labels.White(label);
    ASSERT_NE(white, nullptr);
    // Takes the colour apart byte by byte: 0x2ECC7140 gives red 46, green 204, blue 113 and alpha
    // 64.
    const auto modulated = draw(white, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    SDL_Texture* tinted = labels.Tinted(label, rgba);
    ASSERT_NE(tinted, nullptr);
    // Modulation by 255 changes nothing, so the colour seen here is what the texture itself holds.
    const auto shot = draw(tinted, 255, 255, 255, 255);
    int worst = 0, inked = 0;
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x) {
        const std::uint32_t p = shot.PixelRGBA(x, y), q = modulated.PixelRGBA(x, y);
        // 0x14283CFF is the background (20, 40, 60) from the draw above. Counting other pixels
        // guards against two empty pictures passing as equal.
        if (p != 0x14283CFFu) ++inked;
        // The shifts 8, 16 and 24 pick blue, green and red. Alpha in the lowest byte is left out.
        for (int c = 8; c < 32; c += 8)
          worst = std::max(worst, std::abs(static_cast<int>((p >> c) & 0xFF) - static_cast<int>((q >> c) & 0xFF)));
      }
    EXPECT_GT(inked, 100) << std::hex << rgba;
    EXPECT_LE(worst, 2) << std::hex << rgba;
  }
}

using SpriteTexturesTest = SurfaceRenderer;

// A picture with detail in every channel and in alpha.
std::shared_ptr<Platform::Sprite> Pattern(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by pitch, not by width times 4, since SDL may pad them. RGBA32 stores the
      // bytes as red, green, blue, alpha on either byte order.
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 5);
      p[1] = static_cast<Uint8>(y * 6);
      p[2] = static_cast<Uint8>((x * y) & 0xFF);
      // Alpha stays within 96 and 255, so no pixel is fully transparent and hides its colour. At x
      // = 10, y = 5 it is 96 + 85 = 181.
      p[3] = static_cast<Uint8>(96 + (x * 7 + y * 3) % 160);
    }
  return std::make_shared<Platform::Sprite>("pattern", s, Platform::SliceBorder{});
}

// Reads the whole target row by row from the top left, so two results can be compared index by
// index.
std::vector<std::uint32_t> Pixels(SDL_Renderer* renderer) {
  const auto shot = Platform::Screenshot::Capture(renderer);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) out.push_back(shot.PixelRGBA(x, y));
  return out;
}

// The largest difference of one channel between two pictures of the same size.
int MaxDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // 256 is more than two bytes can differ by, so pictures of unequal size fail whatever tolerance
  // the caller allows.
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst,
                       std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
  return worst;
}

// The backdrop is opaque and not black, so errors in a sprite's alpha show up in the colours. Both
// pictures of a comparison have to start from it.
void ClearGrey(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 90, 120, 150, 255);
  SDL_RenderClear(renderer);
}

// The renderer draws sprites from copies made at the size they are shown: the pixels must be
// those of the sprite's texture scaled by the renderer itself.
TEST_F(SpriteTexturesTest, ASpriteCopiedAtItsDrawnSizeShowsThePixelsOfDrawingItScaled) {
  const auto sprite = Pattern(50, 40);
  // The reference: the full picture as one texture, scaled by the renderer at each draw. Blending
  // and linear filtering are set because they decide the resulting pixels.
  SDL_Texture* whole = SDL_CreateTextureFromSurface(renderer, sprite->Surface());
  SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);  // the game window's
  Platform::SpriteTextures sprites(renderer);
  struct Case {
    SDL_Rect part;
    int w, h;
    bool flipX, flipY;
  };
  // The cases shrink, enlarge, keep the size, mirror each way, cut out a part and stretch a strip
  // 3 pixels wide to 90, where filtering at the edges of the part matters most.
  for (const Case& c : {Case{{0, 0, 50, 40}, 37, 23, false, false}, Case{{0, 0, 50, 40}, 80, 64, false, false},
                        Case{{0, 0, 50, 40}, 50, 40, false, false}, Case{{0, 0, 50, 40}, 120, 30, true, false},
                        Case{{0, 0, 50, 40}, 61, 33, false, true}, Case{{10, 5, 20, 20}, 33, 47, false, false},
                        Case{{12, 0, 3, 40}, 90, 40, false, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The largest case reaches x = 125 and y = 71, inside the 200x100 target, so no part of a copy
    // escapes the comparison by being clipped.
    const SDL_Rect dest{5, 7, c.w, c.h};
    ClearGrey(renderer);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer, whole, &c.part, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    const auto scaledByTheRenderer = Pixels(renderer);
    ClearGrey(renderer);
    // The mirroring is built into the copy, which is why the draw below needs no flip flags.
    const auto sized =
        sprites.Get(sprite, {c.part.x, c.part.y, c.part.w, c.part.h}, c.w, c.h, 0xFFFFFFFFu, c.flipX, c.flipY);
    ASSERT_NE(sized.texture, nullptr);
    EXPECT_TRUE(sized.tinted) << "white needs no modulation";
    // The pattern has alpha below 255, so the copy must be blended and may not be reported as
    // opaque.
    EXPECT_FALSE(sized.opaque);
    SDL_RenderCopy(renderer, sized.texture, nullptr, &dest);
    // The renderer's mirroring resamples the picture a little; the copy is mirrored exactly.
    EXPECT_LE(MaxDifference(Pixels(renderer), scaledByTheRenderer), c.flipX || c.flipY ? 2 : 0);
  }
  SDL_DestroyTexture(whole);
}

// A copy with its colour built in needs no modulation, but each new colour costs a texture. This
// checks both sides of the limit and then requests that have nothing to show.
TEST_F(SpriteTexturesTest, SizesGetCopiesInAFewColoursAndPastThoseArePlainToBeModulated) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  const auto flat = std::make_shared<Platform::Sprite>("flat", s, Platform::SliceBorder{});
  Platform::SpriteTextures sprites(renderer);
  const Platform::SpriteTextures::Part whole{0, 0, 8, 8};
  // The colour multiplies the sprite's (200, 100, 50): 0x80 halves 200 to 100, 0xFF keeps 100, and
  // 0x40 takes a quarter of 50, about 13.
  const auto tinted = sprites.Get(flat, whole, 16, 16, 0x80FF4080u);
  ASSERT_NE(tinted.texture, nullptr);
  EXPECT_TRUE(tinted.tinted);
  EXPECT_FALSE(tinted.opaque) << "its colour is half transparent";
  EXPECT_EQ(sprites.Get(flat, whole, 16, 16, 0x80FF4080u).texture, tinted.texture) << "made once";
  EXPECT_TRUE(sprites.Get(flat, whole, 16, 16, 0xFFFFFFFFu).opaque);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect dest{0, 0, 16, 16};
  SDL_RenderCopy(renderer, tinted.texture, nullptr, &dest);
  // (100, 100, 13) at half alpha over black.
  const std::uint32_t p = Platform::Screenshot::Capture(renderer).PixelRGBA(3, 3);
  EXPECT_NEAR(static_cast<int>(p >> 24), 50, 2);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 50, 2);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 6, 2);

  // Starts at one for a copy made above. If each of the 39 alphas in the loop got its own, the
  // count would reach 40, so staying below shows that some were refused.
  std::size_t copies = 1;
  for (std::uint32_t alpha = 1; alpha < 40; ++alpha)
    if (sprites.Get(flat, whole, 16, 16, 0xFFFFFF00u | alpha).tinted) ++copies;
  EXPECT_GE(copies, 4u);
  EXPECT_LT(copies, 40u) << "an animated colour is modulated once the copies run out";
  // 0x27 is 39, the last alpha of the loop, which comes after the copies have run out. The caller
  // gets the plain copy and must modulate it.
  const auto plain = sprites.Get(flat, whole, 16, 16, 0xFFFFFF27u);
  EXPECT_FALSE(plain.tinted);
  EXPECT_TRUE(plain.opaque) << "the sprite's pixels are; the alpha is the modulation's";
  EXPECT_EQ(sprites.Get(flat, whole, 0, 16, 0xFFFFFFFFu).texture, nullptr) << "no pixels to show";
  // The part starts at 4 and is 8 wide, so it would end at 12 in a sprite of 8 pixels.
  EXPECT_EQ(sprites.Get(flat, {4, 4, 8, 8}, 16, 16, 0xFFFFFFFFu).texture, nullptr) << "outside the sprite";
}

// What a frame shows for the first time is listed while it is recorded, then decoded, checked
// and scaled together on worker threads: the copies are those made one by one.
TEST_F(SpriteTexturesTest, PicturesAFrameLacksAreListedThenMadeTogetherWithTheSamePixels) {
  TestSupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Art");
  const auto pattern = Pattern(50, 40);
  // The same pattern is written to a file and also kept in memory, so the pictures made from the
  // file can later be held against the original pixels.
  SDL_Surface* p = pattern->Surface();
  ASSERT_TRUE(Platform::PngCodec::Encode(folder.Path() / "Art/pattern.png", static_cast<const std::uint8_t*>(p->pixels),
                                         p->w, p->h, p->pitch));
  // Each byte is 0x7F, alpha too, so the one colour expected of this picture is 0x7F7F7F7F in
  // whatever order the channels are read.
  const std::vector<std::uint8_t> flat(8 * 8 * 4, 0x7F);
  ASSERT_TRUE(Platform::PngCodec::Encode(folder.Path() / "Art/flat.png", flat.data(), 8, 8, 8 * 4));
  // A header that reads, then nothing a decoder can use.
  std::ifstream in(folder.Path() / "Art/flat.png", std::ios::binary);
  // The first 33 bytes are the PNG signature (8) and the complete IHDR chunk (25), so the size can
  // be read while decoding the picture must fail.
  const std::string damaged = std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 33) + "garbage";
  folder.Write("Art/damaged.png", damaged);
  Platform::ResourceStore files(folder.Path());
  globals.Set(&Platform::ResourceStore::SetCurrent, &files);
  // Sprites are cached by Load, so the cache is emptied after the store is switched; at the end it
  // is emptied again, so that no later test gets a picture from this folder.
  Platform::Sprite::ClearCache();
  const auto picture = Platform::Sprite::Load("Art/pattern");
  const auto one = Platform::Sprite::Load("Art/flat");
  const auto broken = Platform::Sprite::Load("Art/damaged");
  // The damaged picture loads as well: its fault does not show until the pixels are decoded.
  ASSERT_TRUE(picture && one && broken);
  const Platform::SpriteTextures::Part whole{0, 0, 50, 40}, part{10, 5, 20, 20}, flatWhole{0, 0, 8, 8};

  Platform::SpriteTextures sprites(renderer);
  Platform::SpriteTextures::Needs needs;
  // No colour here means not known yet. The question itself lists the picture, just as a lookup
  // for a copy does.
  EXPECT_FALSE(sprites.UniformColor(picture, whole, &needs));
  EXPECT_EQ(sprites.Get(picture, whole, 37, 23, 0xFFFFFFFFu, false, false, &needs).texture, nullptr);
  EXPECT_EQ(sprites.Get(picture, part, 33, 47, 0x80FF4080u, false, false, &needs).texture, nullptr);
  EXPECT_EQ(sprites.Get(picture, whole, 300, 240, 0xFFFFFFFFu, false, false, &needs).texture, nullptr)
      << "large: scaled into its texture";
  EXPECT_FALSE(sprites.UniformColor(one, flatWhole, &needs));
  EXPECT_FALSE(sprites.UniformColor(broken, flatWhole, &needs));
  EXPECT_EQ(sprites.Get(broken, flatWhole, 16, 16, 0xFFFFFFFFu, false, false, &needs).texture, nullptr);
  // Listed pictures start decoding on the workers at once, so whether they are decoded by now is
  // up to the workers: only what Prepare leaves behind is certain.

  EXPECT_TRUE(sprites.Prepare(needs));
  EXPECT_TRUE(needs.Empty());
  // Decoded is true for the damaged picture as well, so it means that the attempt is over, not
  // that there are pixels.
  EXPECT_TRUE(picture->Decoded() && one->Decoded() && broken->Decoded());
  ASSERT_EQ(errors.size(), 1u) << "the damaged picture is named once, on this thread";
  EXPECT_NE(errors[0].find("Art/damaged"), std::string::npos) << errors[0];
  EXPECT_EQ(sprites.UniformColor(one, flatWhole), 0x7F7F7F7Fu);
  // Filled by plain lookups from the in-memory pattern, so equal pixels show both that the joint
  // work changes nothing and that the file kept the picture intact.
  Platform::SpriteTextures oneByOne(renderer);
  for (const auto& [from, w, h, rgba] :
       {std::tuple{whole, 37, 23, 0xFFFFFFFFu}, {part, 33, 47, 0x80FF4080u}, {whole, 300, 240, 0xFFFFFFFFu}}) {
    Platform::SpriteTextures::Needs more;
    // An empty list after the lookup proves that Prepare had made this very copy; otherwise it
    // would be listed again.
    const auto made = sprites.Get(picture, from, w, h, rgba, false, false, &more);
    ASSERT_NE(made.texture, nullptr) << "made by Prepare, found by the next record";
    EXPECT_TRUE(more.Empty());
    const SDL_Rect dest{5, 7, w, h};
    ClearGrey(renderer);
    SDL_RenderCopy(renderer, made.texture, nullptr, &dest);
    const auto together = Pixels(renderer);
    ClearGrey(renderer);
    SDL_RenderCopy(renderer, oneByOne.Get(pattern, from, w, h, rgba).texture, nullptr, &dest);
    // Exact equality, with no tolerance. Of the 300x240 copy, the part that falls inside the
    // target is compared.
    EXPECT_EQ(together, Pixels(renderer));
  }
  Platform::SpriteTextures::Needs again;
  EXPECT_EQ(sprites.Get(broken, flatWhole, 16, 16, 0xFFFFFFFFu, false, false, &again).texture, nullptr);
  // A plain lookup, which would make a copy on the spot, must give up quietly too: the error count
  // below stays at one.
  EXPECT_EQ(sprites.Get(broken, flatWhole, 16, 16, 0xFFFFFFFFu).texture, nullptr);
  EXPECT_TRUE(again.Empty()) << "a picture that cannot be decoded is not listed again";
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(sprites.Prepare(again)) << "nothing is left to make";
  Platform::Sprite::ClearCache();
}

// With a deadline that has passed, each call makes one picture, the largest first, and keeps the
// rest listed: no frame waits for them all.
TEST_F(SpriteTexturesTest, PastADeadlinePicturesAreMadeOneACallLargestFirst) {
  // The areas are 100, 1200 and 400 pixels. They are listed in this order, which is not the
  // expected one, and all are asked for at 25x25, so the order of work has to come from the source
  // size.
  const auto small = Pattern(10, 10), large = Pattern(40, 30), middle = Pattern(20, 20);
  Platform::SpriteTextures sprites(renderer);
  const Platform::Deadline passed = std::chrono::steady_clock::now();
  Platform::SpriteTextures::Needs needs;
  for (const auto& sprite : {small, large, middle})
    EXPECT_EQ(sprites.Get(sprite, {0, 0, sprite->Width(), sprite->Height()}, 25, 25, 0xFFFFFFFFu, false, false, &needs)
                  .texture,
              nullptr);
  // Which of large, middle and small have their copy after each call.
  std::vector<std::vector<bool>> made;
  // Prepare returns false when it finds nothing to make, which ends the loop. The first three
  // calls make large, middle and small in turn, and the fourth ends it.
  while (sprites.Prepare(needs, passed)) {
    std::vector<bool> now;
    for (const auto& sprite : {large, middle, small}) {
      // The probe lists what it misses here, so that looking does not put pictures back into the
      // list under test.
      Platform::SpriteTextures::Needs next;
      now.push_back(
          sprites.Get(sprite, {0, 0, sprite->Width(), sprite->Height()}, 25, 25, 0xFFFFFFFFu, false, false, &next)
              .texture != nullptr);
    }
    made.push_back(now);
  }
  EXPECT_EQ(made, (std::vector<std::vector<bool>>{{true, false, false}, {true, true, false}, {true, true, true}}));
  EXPECT_TRUE(needs.Empty());
}

using ScreenshotTest = SurfaceRenderer;

TEST_F(ScreenshotTest, PixelsAreReadAsRgbaAndSavedAsPng) {
  SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
  SDL_Rect corner{0, 0, 10, 10};
  SDL_RenderFillRect(renderer, &corner);
  const auto shot = Platform::Screenshot::Capture(renderer);
  EXPECT_EQ(shot.Width(), 200);
  EXPECT_EQ(shot.Height(), 100);
  EXPECT_EQ(shot.PixelRGBA(0, 0), 0xFF0000FFu);
  // 0x0A141EFF is the clear colour (10, 20, 30) with full alpha, read at the last column and row,
  // outside the red corner.
  EXPECT_EQ(shot.PixelRGBA(199, 99), 0x0A141EFFu);
  // Columns run from 0 to 199, so 200 is the first one past the edge.
  EXPECT_THROW(shot.PixelRGBA(200, 0), Platform::ArgumentError);

  TestSupport::TempFolder folder;
  const auto file = folder.Path() / "shot.png";
  shot.SavePng(file);
  std::string error;
  // A null result means failure, with the reason in error. A surface that is returned belongs to
  // the caller, which frees it below.
  SDL_Surface* rgba = Platform::PngCodec::Decode(file, error);
  ASSERT_NE(rgba, nullptr) << error;
  const auto* p = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  // Row 99, column 199 at 4 bytes a pixel: the last pixel, checked to catch rows written with the
  // wrong stride.
  const auto* last = p + 99 * rgba->pitch + 199 * 4;
  EXPECT_EQ(last[0], 10);
  EXPECT_EQ(last[2], 30);
  SDL_FreeSurface(rgba);
  // Missing folders are not created on the way; the save fails with an error the caller can catch.
  EXPECT_THROW(shot.SavePng(folder.Path() / "no/such/folder/shot.png"), Platform::ResourceError);
}

// The game screens ask for vsync; an off-screen window has no display to wait for, and SDL would
// otherwise sleep at every present of a headless run.
TEST(DesktopDeviceTest, AnOffScreenWindowIgnoresVSync) {
  Platform::WindowOptions options;
  options.headless = true;
  options.vsync = true;
  Platform::Window window(options);
  EXPECT_FALSE(window.VSync());
  Platform::DesktopDevice device(&window);
  // The device keeps the requested value for later reads, while the window's own state stays off.
  device.SetVSync(1);
  EXPECT_EQ(device.VSync(), 1) << "the game still reads what it asked for";
  EXPECT_FALSE(window.VSync());
}

TEST(DesktopDeviceTest, GoingToTheBackgroundSavesThePreferences) {
  // Pushing an event needs SDL's event subsystem, which no window has started here.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  TestSupport::TempFolder folder;
  Platform::PreferenceStore prefs(folder.Path());
  {
    TestSupport::ScopedGlobals globals;
    globals.Set(&Platform::PreferenceStore::SetCurrent, &prefs);
    prefs.SetString("app.settings_lang", "fr");
    // A device without a window is enough, as saving the preferences does not depend on one.
    Platform::DesktopDevice device(nullptr);
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    // Nothing here polls the queue, so the save cannot wait for a main loop to fetch the event.
    // SDL calls event watchers during the push itself.
    SDL_PushEvent(&event);
  }
  // The pushed event is still queued and would otherwise be left for whoever polls next.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // A second store on the same folder sees what reached the disk, not what the first one holds in
  // memory.
  Platform::PreferenceStore reread(folder.Path());
  EXPECT_EQ(reread.GetString("app.settings_lang"), "fr");
}

}  // namespace
