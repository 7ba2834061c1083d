#include "screens/game/GameBoardView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/FadeAway.h"
#include "commons/animations/MoveInTimeDirectionThenDestroy.h"
#include "commons/animations/MoveInTimeThenDestroy.h"
#include "commons/animations/ScreenOpenAnimator.h"
#include "commons/animations/ScreenTransitionAnimator.h"
#include "commons/ui/ColorHelper.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "services/SoundAudio.h"

using Commons::SceneObjectExtensions;
using Commons::Animations::MoveInTimeDirectionThenDestroy;
using Commons::Animations::MoveInTimeThenDestroy;
using Platform::SceneObject;
using ProjectTesselle::Movement;

namespace {

constexpr Movement kDirections[] = {Movement::Left, Movement::Right, Movement::Up, Movement::Down};
// Drawn over the cells, which already show the board after the turn.
constexpr int kSlidingTileOrder = 999;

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

// Rising labels and coins only decorate: a tap goes through them to the button under them.
void LetTapsThrough(SceneObject& animation) {
  for (auto* image : animation.GetComponentsInChildren<Platform::Image>(true)) image->raycastTarget = false;
  for (auto* label : animation.GetComponentsInChildren<Platform::TextLabel>(true)) label->raycastTarget = false;
}

// A copy beside its template, which stands under the dialogs in the canvas: rising over the board,
// it never covers a dialog.
SceneObject& CopyBeside(SceneObject& animation) {
  SceneObject* parent = animation.Parent();
  if (parent == nullptr) throw Platform::ArgumentError(animation.Name() + " has no parent to copy it under");
  return SceneObject::Instantiate(animation, *parent);
}

}  // namespace

void GameBoardView::Load(std::shared_ptr<const ChapterData> chapter) {
  chapter_ = std::move(chapter);
  state_ = GameSceneState();
  state_.levelId = Progress::BestKey(Chapter().id);
  state_.levelData = LevelDataLoader::LoadChapter(Chapter().path);
}

void GameBoardView::Bind(SceneObject& own) {
  GameSceneView v;
  v.UICanvas = FindInScene("UICanvas");
  v.Camera = FindInScene("Main Camera");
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
  objects_ = v;

  for (Movement move : kDirections)
    for (const char* text : {"True", "False"}) {
      const std::string name = MoveMarkerName(move, text);
      objects_.GameMoves[name] = FindInScene(name);
    }
  for (Movement move : kDirections) {
    const std::string name = WrongMarkerName(move);
    SceneObject& marker = Need(FindInScene(name), name);
    marker.SetActive(false);
    auto& fade = marker.AddComponent<Commons::Animations::FadeAway>();
    SceneObject* hide = &marker;
    fade.callback = [hide] { hide->SetActive(false); };
    objects_.GameWrong[move] = &marker;
  }
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x)
      objects_.TileObjects[TileName(y, x)] = FindInScene(TileName(y, x));

  objects_.WinAnimation = &SceneObjectExtensions::FindChild(own, "WinAnimation", true);
  objects_.WinAnimation->SetActive(false);
  objects_.TileMoveTemplate = &SceneObjectExtensions::FindChild(own, "TileMovePrefab", true);
  objects_.TileMoveTemplate->SetActive(false);
}

void GameBoardView::Dress(SceneObject& own) {
  const Platform::Color color = Commons::UI::ColorHelper::HEXToRGB(state_.levelData.color);
  auto wallpaper = Platform::Sprite::Load(Chapter().Wallpaper());
  if (auto* display = objects_.BackgroundSprite->GetComponent<Platform::SpriteDisplay>()) display->color = color;
  if (auto* display = objects_.WallpaperSprite->GetComponent<Platform::SpriteDisplay>()) display->sprite = wallpaper;
  // The chapter's goal beside the best tile, so the player knows what wins it; an endless chapter
  // has none.
  if (auto* goal =
          SceneObjectExtensions::FindChild(own, "ObjectiveGoalText", false).GetComponent<Platform::TextLabel>())
    goal->SetText(Chapter().unlimited ? "\u221E" : std::to_string(Chapter().objective));
}

void GameBoardView::ReadyAnimations() {
  SceneObject& shade = Need(objects_.UICanvas, "UICanvas").AddChild("shade");
  Commons::Animations::ScreenTransitionAnimator::InitShade(shade);
  shade.AddComponent<Commons::Animations::ScreenOpenAnimator>();

  LetTapsThrough(Need(objects_.BonusAnimation, "MergeAnimation"));
  LetTapsThrough(Need(objects_.WinAnimation, "WinAnimation"));

  auto& bonus = Need(objects_.BonusAnimation, "MergeAnimation").AddComponent<MoveInTimeDirectionThenDestroy>();
  bonus.move = {0, 50, 0};
  bonus.time_for_move = props_.BonusAnimationTime;

  for (Movement move : kDirections)
    Marker(MoveMarkerName(move, "True")).AddComponent<Commons::Animations::BlinkAnimator>();

  Need(objects_.WinAnimation, "WinAnimation").AddComponent<MoveInTimeDirectionThenDestroy>().time_for_move =
      props_.WinAnimationTime;
  Need(objects_.TileMoveTemplate, "TileMovePrefab").AddComponent<MoveInTimeThenDestroy>().time_for_move =
      props_.MoveAnimationTime;
}

void GameBoardView::ResetPictures() {
  state_.TileSprites.Clear();
  state_.PreviewSprites.Clear();
  for (const auto& [value, name] : Globals::VALUES_TO_SPRITES) {
    state_.TileSprites.Name(std::stoi(name), Chapter().path + "/" + name);
    state_.PreviewSprites.Name(std::stoi(name), Chapter().path + "/" + name + "-preview");
  }
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x)
      if (auto* display = Cell(y, x).GetComponent<Platform::SpriteDisplay>()) display->sprite = nullptr;
}

void GameBoardView::Draw(const ProjectTesselle::Game& game) {
  if (!game.Board) throw Platform::ArgumentError("the game screen has no board yet");
  DrawCells(*game.Board);
  DrawUndo(game);
  DrawMarkers(game);
  DrawBest(*game.Board);
}

void GameBoardView::Animate(const TurnResult& result) {
  for (const TileSlide& slide : result.slides) Slide(slide);
  for (const BoardTile& merged : result.merges) RaiseBonus(merged);
  // Merges first: a turn that slid and merged sounds like a merge.
  if (!sound_) return;
  if (!result.merges.empty())
    sound_->PlayMerge();
  else if (!result.slides.empty())
    sound_->PlayMove();
}

void GameBoardView::RaiseCoins(const TurnResult& result) {
  for (const BoardTile& tile : result.coins) RaiseCoin(tile);
}

void GameBoardView::ShowBlocked(Movement move) {
  auto it = objects_.GameWrong.find(move);
  SceneObject& marker = Need(it == objects_.GameWrong.end() ? nullptr : it->second, WrongMarkerName(move));
  marker.SetActive(true);
  ComponentOn<Commons::Animations::FadeAway>(marker).StartFade();
  if (sound_) sound_->PlayWrong();
}

void GameBoardView::PlayWin() {
  if (sound_) sound_->PlayWin();
}

void GameBoardView::PlayLoss() {
  if (sound_) sound_->PlayLoss();
}

void GameBoardView::ShowArrivedPictures(const ProjectTesselle::Game& game) {
  state_.TileSprites.Retry();
  state_.PreviewSprites.Retry();
  if (!objects_.WallpaperSprite || !game.Board) return;  // the screen did not open
  if (auto* display = objects_.WallpaperSprite->GetComponent<Platform::SpriteDisplay>(); display && !display->sprite)
    display->sprite = Platform::Sprite::Load(Chapter().Wallpaper());
  DrawCells(*game.Board);
  tileMaxReached_ = 0;  // the best tile's preview too
  DrawBest(*game.Board);
}

void GameBoardView::DrawCells(const ProjectTesselle::Board& board) {
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x) {
      const std::int32_t value = board.At(y, x).Value;
      ComponentOn<Platform::SpriteDisplay>(Cell(y, x)).sprite = value > 0 ? state_.TileSprites.Get(value) : nullptr;
    }
}

void GameBoardView::DrawBest(const ProjectTesselle::Board& board) {
  std::int32_t tileMax = 2;
  for (const auto& cell : board.Cells()) tileMax = std::max(tileMax, cell.Value);
  if (tileMaxReached_ >= tileMax) return;
  ComponentOn<Platform::TextLabel>(Need(objects_.CompletionValue, "CompletionText"))
      .SetText(Chapter().ObjectiveText(tileMax));
  ComponentOn<Platform::SpriteDisplay>(Need(objects_.CompletionPreviewImage, "CompletionPreviewImage")).sprite =
      state_.PreviewSprites.Get(tileMax);
  tileMaxReached_ = tileMax;
}

void GameBoardView::DrawMarkers(const ProjectTesselle::Game& game) {
  for (Movement move : kDirections) {
    const bool available =
        std::find(game.AvailableMoves.begin(), game.AvailableMoves.end(), move) != game.AvailableMoves.end();
    ComponentOn<Platform::SpriteDisplay>(Marker(MoveMarkerName(move, "True"))).enabled = available;
    ComponentOn<Platform::SpriteDisplay>(Marker(MoveMarkerName(move, "False"))).enabled = !available;
  }
}

void GameBoardView::DrawUndo(const ProjectTesselle::Game& game) {
  const bool can = game.CanUndo;
  ComponentOn<Platform::Button>(Need(objects_.UndoButton, "UndoButton")).interactable = can;
  Need(objects_.Badge1, "Badge1").SetActive(can);
  Need(objects_.Badge0, "Badge0").SetActive(!can);
}

void GameBoardView::Slide(const TileSlide& slide) {
  SceneObject& tile = Need(objects_.TileMoveTemplate, "TileMovePrefab");
  SceneObject& copy = SceneObject::Instantiate(tile, Need(tile.Parent(), "TileMovePrefab's parent"));
  auto& display = ComponentOn<Platform::SpriteDisplay>(copy);
  display.sprite = state_.TileSprites.Get(slide.from.value);
  display.sortingOrder = kSlidingTileOrder;
  auto& mover = ComponentOn<MoveInTimeThenDestroy>(copy);
  mover.begin = Cell(slide.from.y, slide.from.x).WorldPosition();
  mover.end = Cell(slide.toY, slide.toX).WorldPosition();
  copy.SetActive(true);
}

void GameBoardView::RaiseBonus(const BoardTile& merged) {
  const Platform::Vec3 point = CellScreenPoint(merged.y, merged.x);
  SceneObject& copy = CopyBeside(Need(objects_.BonusAnimation, "MergeAnimation"));
  // Appended rather than "+" + to_string: GCC 12 at -O2 warns falsely on the latter.
  std::string text = "+";
  text += std::to_string(merged.value);
  ComponentOn<Platform::TextLabel>(copy).SetText(std::move(text));
  copy.SetWorldPosition(point);
  copy.SetActive(true);
}

void GameBoardView::RaiseCoin(const BoardTile& tile) {
  const Platform::Vec3 point = CellScreenPoint(tile.y, tile.x);
  SceneObject& copy = CopyBeside(Need(objects_.WinAnimation, "WinAnimation"));
  copy.SetWorldPosition(point);
  copy.SetActive(true);
}

std::string GameBoardView::TilePicturePath(std::int32_t value) const {
  const std::string* sprite = Globals::VALUES_TO_SPRITES.Find(value);
  return Chapter().path + "/" + (sprite ? *sprite : Globals::VALUES_TO_SPRITES.At(0));
}

std::string GameBoardView::TileName(std::int32_t y, std::int32_t x) {
  return std::to_string(y) + "x" + std::to_string(x);
}

std::string GameBoardView::MovementName(Movement move) {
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

std::string GameBoardView::MoveMarkerName(Movement move, const std::string& text) {
  return Format(Globals::MARKER_MOVE, MovementName(move), text);
}

std::string GameBoardView::WrongMarkerName(Movement move) {
  return Format(Globals::MARKER_MOVE_WRONG, MovementName(move));
}

SceneObject& GameBoardView::Need(const Platform::Handle<SceneObject>& object, const std::string& name) {
  if (!object) throw Platform::NotFoundError(name);
  return *object;
}

SceneObject& GameBoardView::Cell(std::int32_t y, std::int32_t x) const {
  const std::string name = TileName(y, x);
  auto it = objects_.TileObjects.find(name);
  return Need(it == objects_.TileObjects.end() ? nullptr : it->second, name);
}

SceneObject& GameBoardView::Marker(const std::string& name) const {
  auto it = objects_.GameMoves.find(name);
  return Need(it == objects_.GameMoves.end() ? nullptr : it->second, name);
}

Platform::Vec3 GameBoardView::CellScreenPoint(std::int32_t y, std::int32_t x) const {
  auto& camera = ComponentOn<Platform::Camera>(Need(objects_.Camera, "Main Camera"));
  const Platform::Runtime& runtime = Platform::Runtime::Current();
  return camera.WorldToScreenPoint(Cell(y, x).WorldPosition(), runtime.ScreenWidth(), runtime.ScreenHeight());
}

const ChapterData& GameBoardView::Chapter() const {
  if (!chapter_) throw Platform::ArgumentError("the game screen has no chapter yet");
  return *chapter_;
}
