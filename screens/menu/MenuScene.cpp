#include "screens/menu/MenuScene.h"

#include "app/Globals.h"
#include "app/LevelData.h"
#include "app/LevelDataLoader.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/ScreenOpenAnimator.h"
#include "commons/animations/ScreenTransitionAnimator.h"
#include "commons/animations/TiltAnimator.h"
#include "commons/ui/AppQuit.h"
#include "commons/ui/ColorHelper.h"
#include "dialogs/DialogFill.h"
#include "dialogs/LatePicture.h"
#include "dialogs/SettingsButton.h"
#include "dialogs/Speech.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextLabel.h"
#include "screens/OpeningContent.h"
#include "services/ScreenAudio.h"
#include "services/SoundAudio.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

// Turns a missing component into an error that names the object and the part it lacks, so callers
// can use the reference without a null check.
template <class T>
T& Require(SceneObject& go, const char* what) {
  if (T* found = go.GetComponent<T>()) return *found;
  throw Platform::NotFoundError(go.Name() + " has no " + what);
}

Platform::TextLabel& LabelOf(SceneObject& go) { return Require<Platform::TextLabel>(go, "text label"); }
Platform::Image& ImageOf(SceneObject& go) { return Require<Platform::Image>(go, "image"); }
Platform::Button& ButtonOf(SceneObject& go) { return Require<Platform::Button>(go, "button"); }

// The first active object of `page` whose name begins with `prefix`, or nullptr: for the parts of
// a page that the scene may leave out.
SceneObject* FindOptional(SceneObject& page, std::string_view prefix) {
  SceneObject* found = nullptr;
  // The callback returns false once a match is found, which ends the walk and keeps the first
  // match.
  page.Walk(false, [&](const SceneObject& o) {
    if (o.Name().starts_with(prefix)) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}

// The page's name labels are translated by key: the chapter's and the act's.
void TagForTranslation(SceneObject& page, std::string_view prefix, const std::string& key) {
  // The key is carried in the object's own name, as in "ActNameText i18n=ACT_2". The original name
  // stays in front, so a search by prefix still finds the label.
  if (SceneObject* label = FindOptional(page, prefix)) label->SetName(label->Name() + " i18n=" + key);
}

}  // namespace

void MenuScene::OnStart() {
  Platform::Device& device = Platform::Runtime::Current().GetDevice();
  device.SetTargetFrameRate(Globals::QUALITY_FRAMERATE);
  device.SetVSync(Globals::QUALITY_VSYNC);
  Main = &::Main::Instance();
  DecodeAhead();
  state = MenuSceneState();
  // Counted before buildMap, which compares this number with what each chapter requires.
  state.coinsCount = Main->CountCoins();
  LabelOf(SceneObjectExtensions::FindChild(Object(), "AchiementCountText")).SetText(std::to_string(state.coinsCount));

  buildMap();

  SceneObject& canvas = FindInScene("UICanvas");
  Main->Lang->Apply(canvas, true, 10);
  Main->Theme->Apply(canvas, true, 10, "default", "default");

  // Added after the canvas was translated and styled, so neither pass touches the shade.
  SceneObject& shade = canvas.AddChild("shade");
  Commons::Animations::ScreenTransitionAnimator::InitShade(shade);
  shade.AddComponent<Commons::Animations::ScreenOpenAnimator>();

  InitAudio();
}

void MenuScene::OnFrame() { Commons::UI::AppQuit::QuitIfEscape(); }

void MenuScene::DecodeAhead() const {
  // Started before the window when the game opens on the map; this covers a switch from a game.
  const auto chapter = Main->Progress->MapChapter();
  if (auto wallpaper = chapter ? Platform::Sprite::Load(chapter->Wallpaper()) : nullptr) wallpaper->DecodeAhead();
}

void MenuScene::buildMap() {
  NextButton = &FindInScene("NextButton");
  PrevButton = &FindInScene("PrevButton");
  UnlockedPrefab = &FindInScene("UnlockedPrefab");
  LockedPrefab = &FindInScene("LockedPrefab");
  Pages = UnlockedPrefab->Parent();
  if (!Pages) throw Platform::NotFoundError("UnlockedPrefab has no parent to hold the pages");
  UnlockedPrefab->SetActive(false);
  LockedPrefab->SetActive(false);

  levels.clear();
  for (const ActData& act : Main->Levels.acts)
    for (const std::shared_ptr<ChapterData>& level : act.chapters) {
      if (!level) continue;
      MenuPage page;
      page.chapter = level;
      page.actId = act.id;
      page.locked = state.coinsCount < level->require;
      page.best = Progress::Best(level->id);
      levels.push_back(std::move(page));
    }

  SceneObjectExtensions::OnClick(*NextButton, [this] { NextAction(); });
  SceneObjectExtensions::OnClick(*PrevButton, [this] { PrevAction(); });

  // The page of the chapter a win has just opened, else of the last played: a returning player
  // starts there. Only that page, shown unless it is locked: the canvas is translated and styled
  // with it right after.
  index = OpeningPage();
  Main->Progress->MapShown();
  ButtonOf(*PrevButton).interactable = index > 0;
  ButtonOf(*NextButton).interactable = index + 1 < static_cast<int>(levels.size());
  if (levels.empty()) return;
  SceneObject& first = BuildPage(index);
  if (!levels[static_cast<std::size_t>(index)].locked) first.SetActive(true);
}

int MenuScene::OpeningPage() const {
  const std::shared_ptr<ChapterData> chapter = Main->Progress->MapChapter();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].chapter == chapter && !levels[i].locked) return static_cast<int>(i);
  return 0;
}

SceneObject& MenuScene::BuildPage(int position) {
  MenuPage& level = levels.at(static_cast<std::size_t>(position));
  SceneObject& page = SceneObject::Instantiate(level.locked ? *LockedPrefab : *UnlockedPrefab, *Pages);
  if (level.locked) {
    FillLocked(page, level);
  } else {
    FillUnlocked(page, level);
  }
  page.SetName("Level" + std::to_string(position));
  ShowPosition(SceneObjectExtensions::FindChild(page, "LevelPositionText"), position, static_cast<int>(levels.size()));
  level.page = &page;
  return page;
}

SceneObject& MenuScene::PageAt(int position) {
  MenuPage& level = levels.at(static_cast<std::size_t>(position));
  if (level.page) return *level.page;
  SceneObject& page = BuildPage(position);
  // Built after the opening translated the canvas: translated on its own, in the language chosen now.
  Main->Lang->Apply(page, true, 10);
  return page;
}

void MenuScene::FillLocked(SceneObject& page, const MenuPage& level) {
  const ChapterData& chapter = *level.chapter;
  LabelOf(SceneObjectExtensions::FindChild(page, "LockedValueText")).SetText(std::to_string(chapter.require));
  // A dimmed glimpse of what the coins will open: the chapter's wallpaper and emblem, tinted in the scene.
  LatePicture::Show(SceneObjectExtensions::FindChild(page, "PreviewWallpaper"), chapter.Wallpaper());
  LatePicture::Show(SceneObjectExtensions::FindChild(page, "PreviewImage"),
                    chapter.path + "/" + Globals::VALUES_TO_SPRITES.At(0));
  NameChapter(page, level);
}

void MenuScene::FillUnlocked(SceneObject& page, const MenuPage& level) {
  int best = level.best;
  // A saved value that is no tile (a damaged save) counts as nothing reached, as the coins count it.
  const std::string* sprite = Globals::VALUES_TO_SPRITES.Find(best);
  if (!sprite) {
    best = 0;
    sprite = &Globals::VALUES_TO_SPRITES.At(0);
  }
  LabelOf(SceneObjectExtensions::FindChild(page, "ObjectiveValueText")).SetText(level.chapter->ObjectiveText(best));
  LatePicture::Show(SceneObjectExtensions::FindChild(page, "TileImage"), level.chapter->path + "/" + *sprite);

  SceneObject& start = SceneObjectExtensions::FindChild(page, "StartButton");
  SceneObjectExtensions::OnClick(start, [this, chapter = level.chapter] { StartAction(chapter); });
  // "Play" alone does not say which chapter: read with the page's number and the chapter's name.
  start.AddComponent<SpokenName>().Name = [number = std::to_string(&level - levels.data() + 1),
                                           id = level.chapter->id] {
    return Speech::Text("SPEAK_PLAY", {{"number", number}, {"chapter", DialogFill::ChapterName(id)}});
  };
  // A gentle swell: the button sits close below the best tile and above the card's edge.
  start.AddComponent<Commons::Animations::TiltAnimator>().ScaleMax = 1.1f;

  const LevelData data = LevelDataLoader::LoadChapter(level.chapter->path);
  const Platform::Color color = Commons::UI::ColorHelper::HEXToRGB(data.color);
  LatePicture::Show(SceneObjectExtensions::FindChild(page, "WallpaperImage"), level.chapter->Wallpaper());
  ImageOf(SceneObjectExtensions::FindChild(page, "Map0")).color = color;
  ImageOf(SceneObjectExtensions::FindChild(page, "Map1")).color = color;

  NameChapter(page, level);
}

void MenuScene::NameChapter(SceneObject& page, const MenuPage& level) {
  TagForTranslation(page, "ChapterNameText", "CHAPTER_" + std::to_string(level.chapter->id));
  // The chapter after the story's end is played without a goal: its page says so where the act stands.
  TagForTranslation(page, "ActNameText",
                    level.chapter->unlimited ? "CHAPTER_ENDLESS" : "ACT_" + std::to_string(level.actId));
}

void MenuScene::InitAudio() {
  // Must come before the settings button is set up, which is given the source created here.
  SoundAudio& audio = ScreenAudio::InitAudio(Object());
  SceneObject& button = SceneObjectExtensions::FindChild(Object(), "SettingsButton");
  auto& settings = button.AddComponent<SettingsButton>();
  settings.TranslateTarget = &FindInScene("UICanvas");
  settings.SoundAudioSource = audio.Source;
}

void MenuScene::StartAction(std::shared_ptr<ChapterData> level) {
  // Set before the load is asked for, so that the choice is in place when the game scene starts.
  Globals::LEVEL = std::move(level);
  Platform::Runtime::Current().LoadScene(Globals::SCENE_GAME);
}

void MenuScene::NextAction() {
  // Signed on purpose of the test below: with no pages, count - 1 is -1 and the step is refused,
  // where an unsigned size would wrap round. With three pages, the step from 1 to 2 turns the
  // button off.
  const int count = static_cast<int>(levels.size());
  if (index >= count - 1) return;
  ShowPage(index, index + 1);
  ButtonOf(*PrevButton).interactable = true;
  if (index >= count - 1) ButtonOf(*NextButton).interactable = false;
}

void MenuScene::PrevAction() {
  if (index <= 0) return;
  // `index` has already changed when this returns, so the test below looks at the new page.
  ShowPage(index, index - 1);
  ButtonOf(*NextButton).interactable = true;
  if (index <= 0) ButtonOf(*PrevButton).interactable = false;
}

void MenuScene::ShowPage(int from, int to) {
  PageAt(from).SetActive(false);
  index = to;
  SceneObject& page = PageAt(index);
  page.SetActive(true);
  // Styling colours the texts of active objects only, so a page hidden when the canvas was styled
  // (or restyled by the theme chooser) gets its colours now.
  Main->Theme->Apply(page, true, 10, "default", "default");
  // A player who cannot see the page hears which it is and what it shows.
  const std::string position =
      Speech::Text("SPEAK_PAGE", {{"number", std::to_string(index + 1)}, {"count", std::to_string(levels.size())}});
  Speech::Say(position + " " + Speech::DialogText(page));
}

void MenuScene::ShowPosition(SceneObject& indicator, int position, int count) {
  LabelOf(indicator).SetText("");
  // A row of small rings centred in the indicator's box, the page on show a larger filled dot. The
  // style tags colour them with the theme and size them (12 units), the scale makes them smaller.
  constexpr float kSpacing = 9.5f;
  for (int i = 0; i < count; ++i) {
    const bool current = i == position;
    SceneObject& dot = indicator.AddChild(current ? "Dot style=icon_small_primary" : "Dot style=icon_small");
    auto& rect = dot.Rect() ? *dot.Rect() : dot.AddComponent<Platform::LayoutRect>();
    rect.anchoredPosition = {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kSpacing, 0};
    rect.sizeDelta = {12, 12};
    dot.SetLocalScale(current ? Platform::Vec3{0.75f, 0.75f, 1} : Platform::Vec3{0.55f, 0.55f, 1});
    auto& image = dot.AddComponent<Platform::Image>();
    image.sprite = Platform::Sprite::Load(current ? "Sprites/circle-32" : "Sprites/ring-64");
    image.raycastTarget = false;
  }
}

SceneObject& MenuScene::FindInScene(std::string_view name) const {
  // An object that is in no scene is treated like a name that is not found.
  Platform::Scene* scene = Object().GetScene();
  SceneObject* found = scene ? scene->Find(name) : nullptr;
  if (!found) throw Platform::NotFoundError(std::string(name));
  return *found;
}
