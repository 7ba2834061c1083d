#include "screens/game/GameScene.h"

#include <string>
#include <utility>

#include "app/CardView.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/inputs/InputDetector.h"
#include "commons/inputs/KeysArrowDetector.h"
#include "commons/inputs/MouseSwipeDetectorDiagonal.h"
#include "commons/inputs/TouchSwipeDetector.h"
#include "commons/ui/AppQuit.h"
#include "commons/ui/BringToFront.h"
#include "commons/ui/NameTags.h"
#include "dialogs/CardDialog.h"
#include "dialogs/LooseDialog.h"
#include "dialogs/QuitDialog.h"
#include "dialogs/SettingsButton.h"
#include "dialogs/SettingsPanel.h"
#include "dialogs/Speech.h"
#include "dialogs/WinDialog1.h"
#include "engine/GameStartInput.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/core/Errors.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "screens/OpeningContent.h"
#include "services/ScreenAudio.h"
#include "services/SoundAudio.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;
using ProjectTesselle::Movement;

namespace {

// Every input path (keys, mouse, finger) plays through the same guarded action.
template <class Detector>
void BindDirections(Detector& detector, GameScene* screen) {
  detector.Left = [screen] { screen->DirectionAction(Movement::Left); };
  detector.Right = [screen] { screen->DirectionAction(Movement::Right); };
  detector.Up = [screen] { screen->DirectionAction(Movement::Up); };
  detector.Down = [screen] { screen->DirectionAction(Movement::Down); };
}

SceneObject& Need(const Platform::Handle<SceneObject>& object, const std::string& name) {
  return GameBoardView::Need(object, name);
}

}  // namespace

void GameScene::OnStart() {
  Platform::Device& device = Platform::Runtime::Current().GetDevice();
  device.SetTargetFrameRate(Globals::QUALITY_FRAMERATE);
  device.SetVSync(Globals::QUALITY_VSYNC);
  main_ = &::Main::Instance();
  picturesLookedFor_ = Platform::ResourceStore::Arrivals();
  // Opened without the map (--scene Game), the built-in record gives way to the last played chapter.
  main_->Progress->Open(Globals::LEVEL);
  // The pictures are what the first frame waits for: begun before the window when the game opens
  // on this screen (OpeningPictures), from here after a switch from the map.
  DecodeAhead(GamePictures(Chapter()));
  turn_.emplace(*main_->Core, *main_->Progress);

  view_.Load(main_->Progress->Current());
  view_.Bind(Object());
  // The card collection of this chapter, copied when the cards button first shows it.
  cardSlot_ = Commons::TemplateSlot(Need(Objects().UICanvas, "UICanvas"));
  InitComponents();
  InitListeners();
  InitStyle();
  view_.ReadyAnimations();

  ProjectTesselle::GameStartInput input;
  input.Width = Globals::WIDTH;
  input.Height = Globals::HEIGHT;
  // The chapter's game in progress goes on where it stopped.
  TurnResult started = turn_->Start(input);
  Speech::ShowBoard(started.boardText);
  view_.ResetPictures();
  Show(std::move(started));

  InitAds();
  InitAudio();
  main_->Ads->RequestBanner("BannerView Bottom");
}

void GameScene::OnFrame() {
  Commons::UI::AppQuit::QuitIfEscape();
  if (picturesLookedFor_ != Platform::ResourceStore::Arrivals()) {
    picturesLookedFor_ = Platform::ResourceStore::Arrivals();
    // The chapter's pictures that were missing when the screen opened, shown once they have arrived.
    view_.ShowArrivedPictures(turn_ ? turn_->Game() : ProjectTesselle::Game());
  }
}

void GameScene::InitComponents() {
  SceneObject& quit = Need(Objects().QuitDialog, "QuitDialog");
  quit.SetActive(false);
  quit.AddComponent<Commons::UI::BringToFront>();
  quit.AddComponent<::QuitDialog>().QuitAction = [this] { QuitConfirmAction(); };

  SceneObject& loose = Need(Objects().LooseDialog, "LooseDialog");
  loose.SetActive(false);
  auto& looseDialog = loose.AddComponent<::LooseDialog>();
  looseDialog.ConfirmAction = [this] { QuitConfirmAction(); };
  looseDialog.CancelAction = [this] { UndoAction(); };

  SceneObject& win = Need(Objects().WinDialog1, "WinDialog1");
  win.SetActive(false);
  win.AddComponent<::WinDialog1>().Action = [this] { WinAction(); };

  // The card collection of the chapter being played.
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CardsButton", false), [this] {
    auto card = std::make_shared<CardView>();
    card->locked = true;
    card->id = Chapter().id;
    card->path = Chapter().path;
    card->objective = 0;
    OpenDialogAction(card);
  });
}

void GameScene::InitListeners() {
  SceneObject& own = Object();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "QuitButton", false), [this] { QuitAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "UndoButton", false), [this] { UndoAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "GameHelpButton", false),
                                 [this] { settings_->OpenHelpAction(); });

  SceneObject& board = SceneObjectExtensions::FindChild(Need(Objects().UICanvas, "UICanvas"), "UIBoard", false);
  BindDirections(board.AddComponent<Commons::Inputs::KeysArrowDetector>(), this);
  BindDirections(board.AddComponent<Commons::Inputs::MouseSwipeDetectorDiagonal>(), this);
  // A phone's fingers arrive as touches, never as the pointer: read them over the board too.
  SceneObject& touchBoard = SceneObjectExtensions::FindChild(own, "TouchBoard", false);
  BindDirections(touchBoard.AddComponent<Commons::Inputs::TouchSwipeDetector>(), this);
}

void GameScene::InitStyle() {
  SceneObject& canvas = Need(Objects().UICanvas, "UICanvas");
  // An endless chapter has no goal tile: the goal's caption says so, in every language chosen later.
  if (Chapter().unlimited) {
    SceneObject& caption = SceneObjectExtensions::FindChild(Object(), "GoalCaption");
    caption.SetName(Commons::UI::NameTags::WithTag(caption.Name(), "i18n=", "CHAPTER_ENDLESS"));
  }
  main_->Lang->Apply(canvas, true, 10);
  // The controls wear the chosen theme from the opening on, as after a switch in the settings; the
  // chapter's colour and wallpaper are its own.
  main_->Theme->Apply(canvas, true, 10, "default", "default");
  view_.Dress(Object());
}

void GameScene::InitAds() {
  ads_ = main_->Ads->RequestInterstitial("InterstitialAd Undo");
  // The interstitial may outlive the scene.
  ads_->AddAdClosedHandler([self = Platform::Handle<GameScene>(this)] {
    if (self) self->HandleOnAdClosed();
  });
}

void GameScene::InitAudio() {
  auto& sound = ScreenAudio::InitAudio(Object());
  view_.SetSound(&sound);
  // The settings button copies the settings under the canvas when they are first shown, and mutes
  // this screen's source.
  SceneObject& button = SceneObjectExtensions::FindChild(Object(), "SettingsButton", false);
  auto& settings = button.AddComponent<SettingsButton>();
  settings.TranslateTarget = Objects().UICanvas.Get();
  settings.SoundAudioSource = sound.Source;
  settings_ = &settings;
}

void GameScene::DirectionAction(Movement move) {
  if (BoardCovered()) return;
  TurnResult result = Playing().Move(move);
  Speech::Say(result.said);
  if (result.kind == TurnResult::Kind::Blocked) {
    view_.ShowBlocked(move);
    return;
  }
  Speech::ShowBoard(result.boardText);
  Show(std::move(result));
  ShowOutcome(*pending_);
}

bool GameScene::BoardCovered() const { return adShowing_ || DialogShowing(); }

bool GameScene::DialogShowing() const {
  for (const SceneObject* dialog :
       {Objects().QuitDialog.Get(), Objects().LooseDialog.Get(), Objects().WinDialog1.Get(), cardDialog_.Get()})
    if (dialog != nullptr && dialog->ActiveInHierarchy()) return true;
  if (settings_ != nullptr && settings_->settings != nullptr) {
    // The panel hides each of its dialogs at set-up; one that is on is showing.
    const SceneObject& panel = settings_->settings->Object();
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
      if (panel.Child(i).ActiveSelf()) return true;
  }
  return false;
}

void GameScene::PutGame(const ProjectTesselle::Game& game) { Show(Playing().Put(game)); }

void GameScene::Redraw() { StartRoutine(RedrawRoutine()); }

void GameScene::Show(TurnResult result) {
  pending_ = std::move(result);
  StartRoutine(RedrawRoutine());
}

void GameScene::UndoAction() {
  if (ads_ && ads_->IsLoaded()) {
    ads_->Show();
    adShowing_ = true;
  }
  TurnResult result = Playing().Undo();
  Speech::Say(result.said);
  Speech::ShowBoard(result.boardText);
  // From the top bar, under the loss dialog: a board with a move again is no longer lost.
  if (!Playing().Lost() && Objects().LooseDialog != nullptr) Objects().LooseDialog->SetActive(false);
  Show(std::move(result));
}

void GameScene::ShowOutcome(const TurnResult& result) {
  const TurnOutcome& outcome = result.outcome;
  view_.RaiseCoins(result);
  if (outcome.won) {
    FillWinDialog(result);
    view_.PlayWin();
    DisableGameInputs();
    StartRoutine(WinRoutine());
  }
  // A win that fills the board is still a win: its dialog follows, and "No moves left" with its undo
  // would take the winning move back.
  if (outcome.lost) {
    view_.PlayLoss();
    FillLossDialog();
    Need(Objects().LooseDialog, "LooseDialog").SetActive(true);
  }
}

void GameScene::FillWinDialog(const TurnResult& result) {
  auto& dialog = GameBoardView::ComponentOn<::WinDialog1>(Need(Objects().WinDialog1, "WinDialog1"));
  const std::int32_t tile = Playing().HighestTile();
  dialog.Tile = tile;
  dialog.TileSprite = view_.TilePicturePath(tile);
  // The whole game's, not the winning turn's alone.
  dialog.Coins = main_->Progress->CoinsThisGame();
  dialog.Opened = main_->Progress->OpenedThisGame();
  dialog.Next = result.outcome.next;
}

void GameScene::FillLossDialog() {
  auto& dialog = GameBoardView::ComponentOn<::LooseDialog>(Need(Objects().LooseDialog, "LooseDialog"));
  dialog.HighestTile = Playing().HighestTile();
  dialog.TileSprite = view_.TilePicturePath(dialog.HighestTile);
}

void GameScene::DisableGameInputs() {
  for (auto* detector : Object().GetComponentsInChildren<Commons::Inputs::InputDetector>(false))
    SceneObject::Destroy(*detector);
}

void GameScene::WinAction() {
  Globals::LEVEL = main_->NextLevel(Chapter());
  Platform::Runtime::Current().LoadScene(Globals::SCENE_GAME);
}

void GameScene::QuitAction() { Need(Objects().QuitDialog, "QuitDialog").SetActive(true); }

void GameScene::QuitConfirmAction() {
  Playing().GiveUp();
  Platform::Runtime::Current().LoadScene(Globals::SCENE_MAP);
}

void GameScene::HandleOnAdClosed() {
  adShowing_ = false;
  StartRoutine(HandleOnAdClosedWaitRoutine());
}

Platform::Routine GameScene::RedrawRoutine() {
  co_await Platform::WaitSeconds(0);
  view_.Draw(Playing().Game());
  if (pending_) {
    const TurnResult result = std::move(*pending_);
    pending_.reset();
    view_.Animate(result);
  }
}

Platform::Routine GameScene::WinRoutine() {
  co_await Platform::WaitSeconds(view_.WinAnimationTime());
  // A win that filled the board also opened the loss dialog; the win supersedes it, so nothing
  // covers the way to the next chapter.
  if (Objects().LooseDialog != nullptr) Objects().LooseDialog->SetActive(false);
  Need(Objects().WinDialog1, "WinDialog1").SetActive(true);
}

Platform::Routine GameScene::HandleOnAdClosedWaitRoutine() {
  co_await Platform::WaitSeconds(Globals::TIME_BETWEEN_ADS);
  if (ads_) ads_->LoadAd(main_->Ads->BuildRequest());
}

SceneObject& GameScene::CardDialogObject() {
  if (!cardDialog_) {
    SceneObject& dialog = cardSlot_.Copy(Platform::SceneFile::LoadTemplate("Prefabs/CardDialog"));
    dialog.SetActive(false);
    dialog.AddComponent<::CardDialog>();
    cardDialog_ = &dialog;
  }
  return *cardDialog_;
}

void GameScene::OpenDialogAction(std::shared_ptr<CardView> card) {
  // A damaged template costs only the collection: the press is refused with a line naming it.
  SceneObject& dialog = CardDialogObject();
  // The card is set before the dialog is activated, so it is not shown with the card of an earlier
  // press.
  if (auto* component = dialog.GetComponent<::CardDialog>()) component->Card = std::move(card);
  dialog.SetActive(true);
}

const GameTurn& GameScene::Turn() const {
  if (!turn_) throw Platform::ArgumentError("the game screen has not opened");
  return *turn_;
}

GameTurn& GameScene::Playing() {
  if (!turn_) throw Platform::ArgumentError("the game screen has not opened");
  return *turn_;
}

const ChapterData& GameScene::Chapter() const {
  const auto& chapter = main_->Progress->Current();
  if (!chapter) throw Platform::ArgumentError("the game screen has no chapter yet");
  return *chapter;
}
