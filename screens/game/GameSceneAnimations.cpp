/*
 * Prepares animation templates when the screen opens, then places copies of them over the board
 * after a turn. InitAnimations puts movement and timing on the templates, so it has to run before
 * a copy is made and after InitComponents, which finds the sliding tile's template. The redraw
 * routine starts the slides and merge labels, which read the per-cell flags in Model and clear
 * them as they go. Coins are started by the outcome check instead and leave the cells unchanged.
 * Sliding tiles are placed in world space, while labels and coins take screen pixels from
 * CellScreenPoint.
 */
#include <span>
#include <string>

#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/FadeAway.h"
#include "commons/animations/MoveInTimeDirectionThenDestroy.h"
#include "commons/animations/MoveInTimeThenDestroy.h"
#include "commons/animations/ScreenOpenAnimator.h"
#include "commons/animations/ScreenTransitionAnimator.h"
#include "engine/ItemOrigin.h"
#include "engine/OriginList.h"
#include "platform/core/Camera.h"
#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "screens/game/GameScene.h"

using Commons::Animations::MoveInTimeDirectionThenDestroy;
using Commons::Animations::MoveInTimeThenDestroy;
using Platform::SceneObject;
using ProjectTesselle::Item;
using ProjectTesselle::Movement;

namespace {
// Drawn over the cells, which already show the board after the turn.
constexpr int kSlidingTileOrder = 999;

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

void GameScene::InitAnimations() {
  SceneObject& shade = UICanvasObject().AddChild("shade");
  Commons::Animations::ScreenTransitionAnimator::InitShade(shade);
  shade.AddComponent<Commons::Animations::ScreenOpenAnimator>();

  // Done on the templates before anything is copied, so that the later copies let taps through as
  // well.
  LetTapsThrough(Need(view.BonusAnimation, "MergeAnimation"));
  LetTapsThrough(Need(WinAnimation, "WinAnimation"));

  // CreateBonusAnimations sets only text and position on its copies; the rise and the lifetime
  // come from these values on the template.
  auto& bonus = Need(view.BonusAnimation, "MergeAnimation").AddComponent<MoveInTimeDirectionThenDestroy>();
  bonus.move = {0, 50, 0};
  bonus.time_for_move = props.BonusAnimationTime;

  // Only the "True" markers, shown for directions that can be played, get the blink. A name absent
  // from GameMoves becomes a null handle, so Need throws NotFoundError with that name.
  for (Movement move : {Movement::Left, Movement::Right, Movement::Up, Movement::Down}) {
    const std::string name = MoveMarkerName(move, "True");
    auto it = view.GameMoves.find(name);
    Need(it == view.GameMoves.end() ? nullptr : it->second, name).AddComponent<Commons::Animations::BlinkAnimator>();
  }

  Need(WinAnimation, "WinAnimation").AddComponent<MoveInTimeDirectionThenDestroy>().time_for_move =
      props.WinAnimationTime;
  Need(TileMoveTemplate, "TileMovePrefab").AddComponent<MoveInTimeThenDestroy>().time_for_move =
      props.MoveAnimationTime;
}

// Starts one sliding copy per origin of a moved cell, so a cell with two origins gets two. Each
// copy shows the value recorded for its origin, not the value the cell holds now.
void GameScene::CreateMoveAnimations() {
  ForEachIn2DArray(ModelBoard(), [this](Item& cell, std::int32_t y, std::int32_t x) {
    if (!cell.Moved) return;
    for (const ProjectTesselle::ItemOrigin& origin : cell.MovedOrigins)
      InitMoveAnimations(state.TileSprites.Get(origin.Value), GetTile(origin.Y, origin.X), GetTile(y, x))
          .SetActive(true);
    // Clears the record once it is drawn; otherwise another redraw of the same Model would replay
    // the slide.
    cell.Moved = false;
    cell.MovedOrigins = ProjectTesselle::OriginList(std::span<const ProjectTesselle::ItemOrigin>());
  });
}

// Leaves activation to the caller, once the picture, the order and both end points are set. The
// travel time is not set here because the copy has it from the template.
SceneObject& GameScene::InitMoveAnimations(std::shared_ptr<Platform::Sprite> sprite, SceneObject& originGO,
                                           SceneObject& destinGO) {
  SceneObject& tile = Need(TileMoveTemplate, "TileMovePrefab");
  SceneObject& copy = SceneObject::Instantiate(tile, Need(tile.Parent(), "TileMovePrefab's parent"));
  auto& display = ComponentOn<Platform::SpriteDisplay>(copy);
  display.sprite = std::move(sprite);
  display.sortingOrder = kSlidingTileOrder;
  auto& mover = ComponentOn<MoveInTimeThenDestroy>(copy);
  mover.begin = originGO.WorldPosition();
  mover.end = destinGO.WorldPosition();
  return copy;
}

void GameScene::CreateBonusAnimations() {
  SceneObject& bonus = Need(view.BonusAnimation, "MergeAnimation");
  ForEachIn2DArray(ModelBoard(), [&](Item& cell, std::int32_t y, std::int32_t x) {
    if (!cell.Merged) return;
    // Worked out before the copy is made: if the cell is missing, GetTile throws and no stray
    // label stays in the canvas.
    const Platform::Vec3 point = CellScreenPoint(y, x);
    SceneObject& copy = CopyBeside(bonus);
    // Appended rather than "+" + to_string: GCC 12 at -O2 warns falsely on the latter.
    std::string text = "+";
    // The value is the one after the merge: a cell that now holds 8 shows "+8".
    text += std::to_string(cell.Value);
    ComponentOn<Platform::TextLabel>(copy).SetText(std::move(text));
    copy.SetWorldPosition(point);
    copy.SetActive(true);
    cell.Merged = false;
  });
}

void GameScene::CreateCoinAnimations(const Item&, std::int32_t y, std::int32_t x) {
  const Platform::Vec3 point = CellScreenPoint(y, x);
  SceneObject& copy = CopyBeside(Need(WinAnimation, "WinAnimation"));
  copy.SetWorldPosition(point);
  copy.SetActive(true);
}

void GameScene::CreateNewMaxTileAnimations() {
  // Starting from 0 leaves chosen null on an empty board, and then no coin appears.
  std::int32_t max = 0;
  const Item* chosen = nullptr;
  std::int32_t chosenY = 0, chosenX = 0;
  ForEachIn2DArray(ModelBoard(), [&](const Item& cell, std::int32_t y, std::int32_t x) {
    // Strictly greater: among equal highest tiles the first in row order wins.
    if (cell.Value > max) {
      max = cell.Value;
      chosen = &cell;
      chosenY = y;
      chosenX = x;
    }
  });
  if (chosen) CreateCoinAnimations(*chosen, chosenY, chosenX);
}

// The value is not checked, so all 16 cells get a coin, empty ones too.
void GameScene::CreateWinAnimations() {
  ForEachIn2DArray(ModelBoard(),
                   [this](const Item& cell, std::int32_t y, std::int32_t x) { CreateCoinAnimations(cell, y, x); });
}

// Reuses the direction's one marker instead of copying a template, so it has to be switched on
// again for each refused move.
void GameScene::StartMoveWrongAnimation(Movement move) {
  auto it = view.GameWrong.find(move);
  SceneObject& marker = Need(it == view.GameWrong.end() ? nullptr : it->second, WrongMarkerName(move));
  marker.SetActive(true);
  ComponentOn<Commons::Animations::FadeAway>(marker).StartFade();
}

// The screen size is read on each call, so the point fits the current size even if it has changed
// since the opening.
Platform::Vec3 GameScene::CellScreenPoint(std::int32_t y, std::int32_t x) const {
  auto& camera = ComponentOn<Platform::Camera>(Need(view.Camera, "Main Camera"));
  const Platform::Runtime& runtime = Platform::Runtime::Current();
  return camera.WorldToScreenPoint(GetTile(y, x).WorldPosition(), runtime.ScreenWidth(), runtime.ScreenHeight());
}
