// Every content loader of the application root and the screens, on one fuzzed file each. The
// first byte picks the loader; the rest is the file.
#include "FuzzSupport.h"
#include "app/CardDataLoader.h"
#include "app/LevelData.h"
#include "app/LevelDataLoader.h"
#include "app/ThemeDataloader.h"
#include "commons/lang/TranslateProvider.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/TranslateUIProvider.h"
#include "platform/ads/AdHouseAd.h"
#include "platform/ads/AdLocalClient.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/Sprite.h"
#include "services/AdMobHelper.h"

namespace {

// Loading alone does not touch the nested lists, so the walk goes through every act down to its
// chapters.
void Story() {
  for (const auto& act : LevelDataLoader().Load().acts)
    for (const auto& chapter : act.chapters) (void)chapter;
}

void Chapter() {
  // The resource path leaves out the extension; the kLoaders entry writes the same file as
  // "Levels/f/data.json".
  const auto data = Platform::RecordMapper::LoadResource<LevelData>("Levels/f/data");
  Commons::UI::ColorHelper::HEXToRGB(data.color);
}

void Cards() { (void)CardDataLoader::LoadAll(); }

// The colours come out of loading as plain strings, so each one is converted too, which takes
// fuzzed text into the colour parser.
void Themes() {
  for (const ThemeData& row : ThemeDataloader().Load().themes)
    for (const std::string* colour : {&row.Text, &row.Background, &row.Warning, &row.Primary, &row.Accent})
      Commons::UI::ColorHelper::HEXToRGB(*colour);
}

// Parses the text it is handed, while the other loaders ignore that argument and read the file
// just written.
void Translation(std::string_view text) {
  Commons::Lang::TranslateProvider provider;
  provider.PreferredLanguage = "fr";
  provider.Translations("fr", text);
  (void)provider.Translate("MAP_START");
}

void Locales() {
  Commons::UI::TranslateUIProvider provider;
  provider.Initialize();
  (void)provider.Language("fr");
}

void AdConfiguration() {
  AdMobHelper helper(std::make_shared<Platform::AdLocalClient>(0.0f));
  helper.Initialize("admob");
  (void)helper.FindAdID("BannerView Bottom");
  (void)helper.BuildRequest();
}

void NineSlice() {
  // A sprite cached by an earlier input could otherwise be returned without its new slice file
  // being read.
  Platform::Sprite::ClearCache();
  (void)Platform::Sprite::Load("Sprites/Dot");
}

struct Loader {
  const char* file;  // where the fuzzed text goes
  void (*run)(std::string_view text);
};

const Loader kLoaders[] = {
    {"levels.json", [](std::string_view) { Story(); }},
    {"Levels/f/data.json", [](std::string_view) { Chapter(); }},
    {"cards.json", [](std::string_view) { Cards(); }},
    {"themes.json", [](std::string_view) { Themes(); }},
    {"i18n/locale-fr.json", Translation},
    {"i18n/locales.json", [](std::string_view) { Locales(); }},
    {"admob.json", [](std::string_view) { AdConfiguration(); }},
    // A house ad never fails at all: a damaged one shows the default.
    {"Ads/house.json", [](std::string_view) { (void)Platform::AdHouseAd::Load(); }},
    {"Sprites/Dot.slice.json", [](std::string_view) { NineSlice(); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::Setting setting;
  // Copied once and never removed: the slice loader needs a real picture beside each fuzzed
  // "Dot.slice.json".
  static const bool picture = [] {
    std::filesystem::create_directories(setting.Store().Root() / "Sprites");
    return std::filesystem::copy_file(TESSELLE_FIXTURES "/platform/Sprites/Dot.png",
                                      setting.Store().Root() / "Sprites" / "Dot.png",
                                      std::filesystem::copy_options::overwrite_existing);
  }();
  (void)picture;
  if (size == 0) return 0;
  // There are nine loaders, so a first byte of 13 gives 13 % 9 = 4, the "i18n/locale-fr.json"
  // entry. An input of one byte is valid and tests an empty file.
  const Loader& loader = kLoaders[data[0] % std::size(kLoaders)];
  const std::string_view text = Fuzz::Bytes(data + 1, size - 1);
  setting.Put(loader.file, text);
  Fuzz::Documented([&] { loader.run(text); });
  std::error_code ec;
  // The store lives as long as the process, so a file left here could change what a later input
  // with another loader sees, and a finding would not repeat from its input alone.
  std::filesystem::remove(setting.Store().Root() / loader.file, ec);
  return 0;
}
