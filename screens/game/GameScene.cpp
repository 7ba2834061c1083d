#include "screens/game/GameScene.h"
#include "dialogs/Speech.h"
#include "screens/game/MoveSpeech.h"

#include <string>

#include "app/CardView.h"
#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/FadeAway.h"
#include "commons/ui/AppQuit.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/NameTags.h"
#include "dialogs/CardDialog.h"
#include "dialogs/SettingsButton.h"
#include "engine/GameStartInput.h"
#include "platform/core/Errors.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "screens/OpeningContent.h"
#include "services/ScreenAudio.h"
#include "services/SoundAudio.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;
using ProjectTesselle::Movement;

namespace {

constexpr Movement kDirections[] = {Movement::Left, Movement::Right, Movement::Up, Movement::Down};

// Active objects of the whole scene by name or "parent/child" path; nullptr when there is none.
SceneObject* FindInScene(const std::string& nameOrPath) {
  return Platform::Runtime::Current().ActiveScene().Find(nameOrPath);
}

// The format with "{0}" and "{1}" filled in.
std::string Format(std::string format, const std::string& first, const std::string& second = "") {
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, first);
  if (auto at = format.find("{1}"); at != std::string::npos) format.replace(at, 3, second);
  return format;
}

}  // namespace

void GameScene::OnStart() {
  Platform::Device& device = Platform::Runtime::Current().GetDevice();
  device.SetTargetFrameRate(Globals::QUALITY_FRAMERATE);
  device.SetVSync(Globals::QUALITY_VSYNC);
  props = GameSceneProps();
  state = GameSceneState();
  Main = &::Main::Instance();
  Core = Main->Core.get();
  picturesLookedFor = Platform::ResourceStore::Arrivals();
  // Opened without the map (--scene Game), the built-in record gives way to the last played chapter.
  Main->Progress->Open(Globals::LEVEL);
  // The pictures are what the first frame waits for: begun before the window when the game opens
  // on this screen (OpeningPictures), from here after a switch from the map.
  DecodeAhead(GamePictures(Chapter()));
  state.levelId = Progress::BestKey(Chapter().id);

  LoadData();
  InitBindView();
  InitComponents();
  InitListeners();
  InitStyle();
  InitAnimations();
  InitActions();
  InitAds();
  InitAudio();
  Main->Ads->RequestBanner("BannerView Bottom");
}

void GameScene::OnFrame() {
  Commons::UI::AppQuit::QuitIfEscape();
  if (picturesLookedFor != Platform::ResourceStore::Arrivals()) ShowArrivedPictures();
}

void GameScene::ShowArrivedPictures() {
  picturesLookedFor = Platform::ResourceStore::Arrivals();
  state.TileSprites.Retry();
  state.PreviewSprites.Retry();
  if (!view.WallpaperSprite || !Model.Board) return;  // the screen did not open
  if (auto* display = view.WallpaperSprite->GetComponent<Platform::SpriteDisplay>(); display && !display->sprite)
    display->sprite = Platform::Sprite::Load(Globals::LEVEL->Wallpaper());
  UpdateSprites();
  tileMaxReached = 0;  // the best tile's preview too
  UpdateScore();
}

void GameScene::LoadData() { state.levelData = LevelDataLoader::LoadChapter(Chapter().path); }

void GameScene::InitBindView() {
  GameSceneView v;
  v.UICanvas = FindInScene("UICanvas");
  v.Camera = FindInScene("Main Camera");
  SceneObject& own = Object();
  v.UndoButton = &SceneObjectExtensions::FindChild(own, "UndoButton", false);
  v.Badge0 = &SceneObjectExtensions::FindChild(own, "Badge0", false);
  v.Badge1 = &SceneObjectExtensions::FindChild(own, "Badge1", false);
  v.BackgroundSprite = &SceneObjectExtensions::FindChild(own, "BackgroundSprite", false);
  v.WallpaperSprite = &SceneObjectExtensions::FindChild(own, "WallpaperSprite", false);
  v.BonusAnimation = &SceneObjectExtensions::FindChild(own, "MergeAnimation", true);
  v.CompletionValue = &SceneObjectExtensions::FindChild(own, "CompletionText", false);
  v.CompletionPreviewImage = &SceneObjectExtensions::FindChild(own, "CompletionPreviewImage", false);
  v.QuitDialog = &SceneObjectExtensions::FindChild(own, "QuitDialog", true);
  v.LooseDialog = &SceneObjectExtensions::FindChild(own, "LooseDialog", true);
  v.WinDialog1 = &SceneObjectExtensions::FindChild(own, "WinDialog1", true);
  view = v;

  for (Movement move : kDirections)
    for (const char* text : {"True", "False"}) {
      const std::string name = MoveMarkerName(move, text);
      view.GameMoves[name] = FindInScene(name);
    }
  for (Movement move : kDirections) {
    const std::string name = WrongMarkerName(move);
    SceneObject& marker = Need(FindInScene(name), name);
    marker.SetActive(false);
    auto& fade = marker.AddComponent<Commons::Animations::FadeAway>();
    SceneObject* hide = &marker;
    fade.callback = [hide] { hide->SetActive(false); };
    view.GameWrong[move] = &marker;
  }
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x) view.TileObjects[TileName(y, x)] = FindInScene(TileName(y, x));

  WinAnimation = &SceneObjectExtensions::FindChild(own, "WinAnimation", true);
  WinAnimation->SetActive(false);

  // The card collection of this chapter, copied when the cards button first shows it.
  cardSlot = Commons::TemplateSlot(UICanvasObject());
}

void GameScene::InitStyle() {
  SceneObject& canvas = Need(FindInScene("UICanvas"), "UICanvas");
  // An endless chapter has no goal tile: the goal's caption says so, in every language chosen later.
  if (Globals::LEVEL->unlimited) {
    SceneObject& caption = SceneObjectExtensions::FindChild(Object(), "GoalCaption");
    caption.SetName(Commons::UI::NameTags::WithTag(caption.Name(), "i18n=", "CHAPTER_ENDLESS"));
  }
  Main->Lang->Apply(canvas, true, 10);
  // The controls wear the chosen theme from the opening on, as after a switch in the settings; the
  // chapter's colour and wallpaper below are its own.
  Main->Theme->Apply(canvas, true, 10, "default", "default");
  const Platform::Color color = Commons::UI::ColorHelper::HEXToRGB(state.levelData.color);
  auto wallpaper = Platform::Sprite::Load(Chapter().Wallpaper());
  if (auto* display = view.BackgroundSprite->GetComponent<Platform::SpriteDisplay>()) display->color = color;
  if (auto* display = view.WallpaperSprite->GetComponent<Platform::SpriteDisplay>()) display->sprite = wallpaper;
  // The chapter's goal beside the best tile, so the player knows what wins it; an endless chapter
  // has none.
  if (auto* goal =
          SceneObjectExtensions::FindChild(Object(), "ObjectiveGoalText", false).GetComponent<Platform::TextLabel>())
    goal->SetText(Chapter().unlimited ? "\u221E" : std::to_string(Chapter().objective));
}

void GameScene::InitActions() {
  LoadSprites();
  StartGame();
  InitSprites();
  StartRoutine(UpdateScreenRoutine());
}

void GameScene::InitAudio() {
  SoundAudio = &ScreenAudio::InitAudio(Object());
  // The settings button copies the settings under the canvas when they are first shown, and mutes
  // this screen's source.
  SceneObject& button = SceneObjectExtensions::FindChild(Object(), "SettingsButton", false);
  auto& settings = button.AddComponent<SettingsButton>();
  settings.TranslateTarget = FindInScene("UICanvas");
  settings.SoundAudioSource = SoundAudio->Source;
  Settings = &settings;
}

void GameScene::LoadSprites() {
  state.TileSprites.Clear();
  state.PreviewSprites.Clear();
  for (const auto& [value, name] : Globals::VALUES_TO_SPRITES) {
    state.TileSprites.Name(std::stoi(name), Chapter().path + "/" + name);
    state.PreviewSprites.Name(std::stoi(name), Chapter().path + "/" + name + "-preview");
  }
}

void GameScene::StartGame() {
  ProjectTesselle::GameStartInput input;
  input.Width = Globals::WIDTH;
  input.Height = Globals::HEIGHT;
  // The chapter's game in progress goes on where it stopped.
  Model = Main->Progress->StartGame(*Core, input);
  Speech::ShowBoard(MoveSpeech::BoardText(ModelBoard()));
}

void GameScene::InitSprites() {
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x)
      if (auto* display = GetTile(y, x).GetComponent<Platform::SpriteDisplay>()) display->sprite = nullptr;
}

SceneObject& GameScene::CardDialogObject() {
  if (!CardDialog) {
    SceneObject& dialog = cardSlot.Copy(Platform::SceneFile::LoadTemplate("Prefabs/CardDialog"));
    dialog.SetActive(false);
    dialog.AddComponent<::CardDialog>();
    CardDialog = &dialog;
  }
  return *CardDialog;
}

void GameScene::OpenDialogAction(std::shared_ptr<CardView> card) {
  // A damaged template costs only the collection: the press is refused with a line naming it.
  SceneObject& dialog = CardDialogObject();
  if (auto* component = dialog.GetComponent<::CardDialog>()) component->Card = std::move(card);
  dialog.SetActive(true);
}

void GameScene::HelpOpenAction() { Settings->OpenHelpAction(); }

std::string GameScene::TileName(std::int32_t y, std::int32_t x) { return std::to_string(y) + "x" + std::to_string(x); }

SceneObject& GameScene::GetTile(std::int32_t y, std::int32_t x) const {
  const std::string name = TileName(y, x);
  auto it = view.TileObjects.find(name);
  return Need(it == view.TileObjects.end() ? nullptr : it->second, name);
}

std::string GameScene::MovementName(Movement move) {
  switch (move) {
    case Movement::Left:
      return "Left";
    case Movement::Right:
      return "Right";
    case Movement::Up:
      return "Up";
    case Movement::Down:
      return "Down";
  }
  throw Platform::ArgumentError("not a direction: " + std::to_string(static_cast<int>(move)));
}

std::string GameScene::MoveMarkerName(Movement move, const std::string& text) {
  return Format(Globals::MARKER_MOVE, MovementName(move), text);
}

std::string GameScene::WrongMarkerName(Movement move) { return Format(Globals::MARKER_MOVE_WRONG, MovementName(move)); }

ProjectTesselle::Board& GameScene::ModelBoard() const {
  if (!Model.Board) throw Platform::ArgumentError("the game screen has no board yet");
  return *Model.Board;
}

SceneObject& GameScene::Need(const Platform::Handle<SceneObject>& object, const std::string& name) {
  if (!object) throw Platform::NotFoundError(name);
  return *object;
}

const ChapterData& GameScene::Chapter() const {
  const auto& chapter = Main->Progress->Current();
  if (!chapter) throw Platform::ArgumentError("the game screen has no chapter yet");
  return *chapter;
}

SceneObject& GameScene::UICanvasObject() const { return Need(view.UICanvas, "UICanvas"); }
