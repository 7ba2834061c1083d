// Checks the content the build ships in its resource folder: every chapter and card folder complete,
// every language complete, the pictures at their sizes and the sound clips in the format the game
// plays. A chapter added to the story without its art, or a key added to English only, fails here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/CardDataLoader.h"
#include "app/Globals.h"
#include "app/LevelData.h"
#include "app/LevelDataLoader.h"
#include "commons/ui/LanguageCodes.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "platform/media/FontCache.h"
#include "support/ScopedGlobals.h"

#include <SDL_ttf.h>

using Platform::RecordMapper;
using Platform::ResourceStore;

namespace {

// Points the resource lookup at the shipped folder before a test body runs. The loaders and
// RecordMapper are given no store by the tests, so the one set in the constructor is what they
// work with, while PngSize asks the member directly.
class ShippedContent : public ::testing::Test {
 protected:
  ShippedContent() : store(ResourceStore::DefaultRoot()) { globals.Set(&ResourceStore::SetCurrent, &store); }

  struct Size {
    std::uint32_t width = 0, height = 0;
    bool operator==(const Size&) const = default;
    // GoogleTest finds this by its name and prints 540x960 in a failure instead of raw bytes.
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
  };

  // Width and height from the PNG header; {0, 0} when the picture is missing or not a PNG.
  Size PngSize(const std::string& path) const {
    auto file = store.Find(path, {".png"});
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    // A PNG opens with 8 signature bytes, then the IHDR chunk's length and type at 4 bytes each,
    // so width starts at byte 16 and height at byte 20. 24 bytes cover both.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes leaves the stream failed, so it is reported as {0, 0} too.
    if (!in || !std::equal(signature.begin(), signature.end(), head.begin())) return {};
    // PNG numbers have their highest byte first: 00 00 02 1C is 2 * 256 + 28 = 540. Each byte is
    // widened to 32 unsigned bits before its shift, so the top one cannot overflow a signed int.
    auto be32 = [&](int at) {
      return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
             std::uint32_t{head[at + 3]};
    };
    return {be32(16), be32(20)};
  }

  // Keep the store declared before globals: members are destroyed in reverse order, so the store
  // whose address was handed over outlives globals.
  ResourceStore store;
  TestSupport::ScopedGlobals globals;
};

// Exactly six digits without a leading #; an empty or missing colour fails on its length.
bool IsHexColour(const std::string& text) {
  return text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

TEST_F(ShippedContent, StoryOpensWithTheTutorialAndChaptersAreUnique) {
  const StoryData story = LevelDataLoader().Load();
  // These three must stop the test, because the lines below index the first two acts and their
  // first chapters.
  ASSERT_GE(story.acts.size(), 2u);
  ASSERT_FALSE(story.acts[0].chapters.empty());
  ASSERT_FALSE(story.acts[1].chapters.empty());
  EXPECT_EQ(story.acts[0].id, 0);
  EXPECT_EQ(story.acts[0].chapters[0]->id, 0);
  // The default saves are written for chapters 0 and 101: they must be the first two of the story.
  EXPECT_EQ(story.acts[1].chapters[0]->id, 101);
  EXPECT_EQ(story.acts[1].chapters[0]->require, 0) << "the first chapter of the story must be open";

  // One set serves all the acts, so an id used again in a different act is caught as well.
  std::set<int> ids;
  for (const ActData& act : story.acts) {
    for (const auto& chapter : act.chapters) {
      EXPECT_TRUE(ids.insert(chapter->id).second) << "chapter id " << chapter->id << " twice";
      const int o = chapter->objective;
      // A power of two has a single bit set, so o & (o - 1) clears it to zero: 8 & 7 is 0, but 12
      // & 11 is 8 and fails. The range check comes first because 0 would pass the bit test.
      EXPECT_TRUE(o >= 2 && o <= 2048 && (o & (o - 1)) == 0) << "chapter " << chapter->id << " objective " << o;
    }
  }
}

TEST_F(ShippedContent, EveryChapterFolderHasColourWallpaperTilesAndPreviews) {
  const StoryData story = LevelDataLoader().Load();
  for (const ActData& act : story.acts) {
    for (const auto& chapter : act.chapters) {
      const std::string& path = chapter->path;
      SCOPED_TRACE(path);
      const auto data = RecordMapper::LoadResource<LevelData>(path + "/data");
      EXPECT_TRUE(IsHexColour(data.color)) << data.color;
      // A missing picture comes back as 0x0, so the size check also proves that the file exists.
      EXPECT_EQ(PngSize(path + "/wallpaper"), (Size{540, 960}));
      // The tile names come from the game's own table, so a value added there needs a tile and a
      // preview in every chapter folder.
      for (const auto& [value, name] : Globals::VALUES_TO_SPRITES) {
        EXPECT_EQ(PngSize(path + "/" + name), (Size{128, 128})) << name;
        EXPECT_EQ(PngSize(path + "/" + name + "-preview"), (Size{64, 64})) << name << "-preview";
      }
    }
  }
}

// A chapter's collection shows that chapter's own tiles (checked above): a card set needs only its chapter.
TEST_F(ShippedContent, EveryCardBelongsToAChapter) {
  const StoryData story = LevelDataLoader().Load();
  std::set<int> ids;
  for (const ActData& act : story.acts) {
    for (const auto& chapter : act.chapters) ids.insert(chapter->id);
  }
  const CardsData cards = CardDataLoader().Load();
  EXPECT_FALSE(cards.cards.empty());
  for (const CardData& card : cards.cards) EXPECT_TRUE(ids.contains(card.id)) << "card for unknown chapter " << card.id;
}

TEST_F(ShippedContent, EveryListedLanguageHasEveryEnglishKeyWithText) {
  const auto locales = RecordMapper::LoadTree("i18n/locales");
  ASSERT_TRUE(locales.is_array());
  ASSERT_GE(locales.size(), 6u);
  EXPECT_EQ(locales[0].value("code", ""), "en");

  const auto english = RecordMapper::LoadTree("i18n/locale-en");
  ASSERT_TRUE(english.is_object());
  std::set<std::string> codes;
  for (const auto& entry : locales) {
    // A missing code reads as an empty text, which then fails when the table named after it is
    // looked for.
    const std::string code = entry.value("code", "");
    SCOPED_TRACE(code);
    EXPECT_TRUE(codes.insert(code).second) << "listed twice";
    EXPECT_FALSE(entry.value("label", "").empty());
    const auto table = RecordMapper::LoadTree("i18n/locale-" + code);
    ASSERT_TRUE(table.is_object());
    // The two loops together make the key sets equal: this one finds keys the language lacks, the
    // next finds keys English lacks.
    for (const auto& [key, text] : english.items()) {
      EXPECT_TRUE(table.contains(key)) << "missing " << key;
    }
    for (const auto& [key, text] : table.items()) {
      EXPECT_TRUE(english.contains(key)) << "not in English: " << key;
      EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << "empty " << key;
      std::string upper = key;
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which bytes above 0x7F have where char is signed.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(key, upper) << "keys are looked up in upper case";
    }
  }
}

TEST_F(ShippedContent, EveryListedLanguageIsPickedForTheDeviceLanguageOfItsCode) {
  for (const auto& entry : RecordMapper::LoadTree("i18n/locales")) {
    const std::string code = entry.value("code", "");
    bool found = false;
    // Tries the device numbers 0 to 42 and lowers each code, because the language list keeps its
    // codes in lower case. A language whose code none of them yields fails.
    for (int number = 0; number <= 42; ++number) {
      std::string device = Commons::UI::LanguageCodes::ISO(number);
      for (char& c : device) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      found = found || device == code;
    }
    EXPECT_TRUE(found) << code << " is no device language's code, so no device starts in it";
  }
}

TEST_F(ShippedContent, TheHouseAdSpeaksEveryListedLanguage) {
  // at throws when the section is missing, which fails the test. Plain auto copies the section, so
  // it does not depend on the tree it was taken from.
  const auto translations = RecordMapper::LoadTree("Ads/house").at("translations");
  for (const auto& entry : RecordMapper::LoadTree("i18n/locales")) {
    const std::string code = entry.value("code", "");
    if (code == "en") continue;  // the texts at the top
    SCOPED_TRACE(code);
    // This has to stop the test: reading an absent key from a const JSON object with [] is
    // undefined.
    ASSERT_TRUE(translations.contains(code));
    EXPECT_FALSE(translations[code].value("text", "").empty());
    EXPECT_FALSE(translations[code].value("banner", "").empty());
  }
}

// The code points of every text in a JSON tree.
void CollectCharacters(const nlohmann::json& tree, std::set<char32_t>& out) {
  // Iterating an object visits its values, so its keys are not collected; nested arrays and
  // objects are walked in the same way.
  if (tree.is_structured()) {
    for (const auto& item : tree) CollectCharacters(item, out);
    return;
  }
  if (!tree.is_string()) return;
  const std::string text = tree.get<std::string>();
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte of a UTF-8 sequence tells its length, and the mask below keeps its payload
    // bits. For C3 A9 the length is 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, the letter é.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    // The second condition keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    out.insert(code);
    at += length;
  }
}

// A language in a script the shipped fonts lack would show boxes.
TEST_F(ShippedContent, TheFontsDrawEveryCharacterOfEveryLanguage) {
  std::set<char32_t> characters;
  const auto locales = RecordMapper::LoadTree("i18n/locales");
  CollectCharacters(locales, characters);
  for (const auto& entry : locales)
    CollectCharacters(RecordMapper::LoadTree("i18n/locale-" + entry.value("code", "")), characters);
  CollectCharacters(RecordMapper::LoadTree("Ads/house"), characters);
  // Without a lower bound, texts that failed to load would leave few characters to check and the
  // loops below would pass.
  ASSERT_GT(characters.size(), 200u) << "Latin, Greek and Cyrillic letters";

  Platform::FontCache fonts;
  // Both styles are checked, since a glyph present in one does not prove it is in the other.
  for (const auto style : {Platform::FontStyle::Normal, Platform::FontStyle::Bold}) {
    TTF_Font* font = fonts.Get("Fonts/DejaVuSans", style, 20);
    ASSERT_NE(font, nullptr);
    for (const char32_t c : characters)
      EXPECT_NE(TTF_GlyphIsProvided32(font, c), 0) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST_F(ShippedContent, AdConfigurationHoldsBothAdsTheGameAsksFor) {
  const auto ads = RecordMapper::LoadTree("admob");
  ASSERT_TRUE(ads.contains("Ads") && ads["Ads"].is_array());
  for (const std::string name : {"BannerView Bottom", "InterstitialAd Undo"}) {
    // Entries are counted rather than just found, so a name listed twice fails like a missing one.
    int found = 0;
    for (const auto& ad : ads["Ads"]) {
      if (ad.value("Name", "") == name) {
        ++found;
        EXPECT_FALSE(ad.value("ID", "").empty()) << name;
      }
    }
    EXPECT_EQ(found, 1) << name;
  }
  // The default of false makes an absent flag fail too.
  EXPECT_TRUE(ads.value("TagForChildDirectedTreatment", false)) << "a family game asks for child-directed ads";
}

TEST_F(ShippedContent, ButtonSpritesAndIconsAreBuiltAtTheirSizes) {
  const std::vector<std::pair<std::string, Size>> sprites = {
      {"Sprites/square-rounded-32", {32, 32}}, {"Sprites/circle-32", {32, 32}},
      {"Sprites/circle-64", {64, 64}},         {"Sprites/circle-128", {128, 128}},
      {"Sprites/circle-256", {256, 256}},      {"Sprites/icon-undo", {64, 64}},
      {"Sprites/icon-settings", {64, 64}},     {"Sprites/icon-help", {64, 64}},
      {"Sprites/icon-cards", {64, 64}},        {"Sprites/icon-close", {64, 64}},
      {"Sprites/icon-arrow-left", {64, 64}},   {"Sprites/icon-arrow-right", {64, 64}},
      {"Sprites/icon-sound-on", {64, 64}},     {"Sprites/icon-sound-off", {64, 64}},
      {"Sprites/icon-lock", {64, 64}},         {"Sprites/coin", {64, 64}},
  };
  for (const auto& [path, size] : sprites) EXPECT_EQ(PngSize(path), size) << path;

  // The nine-slice borders must leave a centre to stretch.
  const auto slice = RecordMapper::LoadTree("Sprites/square-rounded-32.slice");
  for (const char* side : {"left", "top", "right", "bottom"}) EXPECT_GT(slice.value(side, 0), 0) << side;
  // The sprite is 32 pixels wide, so borders of 16 and 16 leave nothing to stretch and fail, while
  // 15 and 16 leave one column.
  EXPECT_LT(slice.value("left", 0) + slice.value("right", 0), 32);
  EXPECT_LT(slice.value("top", 0) + slice.value("bottom", 0), 32);
}

TEST_F(ShippedContent, SoundClipsAreMono16BitAndNeverClip) {
  for (const char* name : {"intro", "merge", "wrong", "win", "loss"}) {
    SCOPED_TRACE(name);
    auto file = store.Find(std::string("Sounds/") + name, {".wav"});
    ASSERT_TRUE(file.has_value());
    std::ifstream in(*file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header takes 44 bytes, so past this check the fixed offsets below are in range.
    ASSERT_GT(bytes.size(), 44u);
    // WAV numbers have their lowest byte first, the reverse of the PNG header.
    auto le16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    auto le32 = [&](std::size_t at) { return std::uint32_t{le16(at)} | std::uint32_t{le16(at + 2)} << 16; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(le16(20), 1);  // PCM
    EXPECT_EQ(le16(22), 1);  // mono
    EXPECT_EQ(le32(24), 44100u);
    EXPECT_EQ(le16(34), 16);
    const std::uint32_t dataBytes = le32(40);
    // Holds only for a plain 44-byte header followed by samples and nothing else: one second is
    // 88200 bytes of data in a file of 88244. An extra chunk would break the equality.
    ASSERT_EQ(dataBytes + 44u, bytes.size());
    int peak = 0;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
      // The cast to int16_t restores the sign, and widening to int before abs lets -32768 become
      // 32768, which 16 bits cannot hold.
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le16(at)))));
    }
    // Needed beside the next check, which silence would pass: the logarithm of 0 is minus
    // infinity.
    EXPECT_GT(peak, 0) << "silent clip";
    // Full scale is 32768, so -1 dB lies at about 0.891 of it: a peak of 29204 passes and 29205
    // fails.
    EXPECT_LT(20.0 * std::log10(peak / 32768.0), -1.0) << "peak above -1 dBFS";
  }
}

}  // namespace
