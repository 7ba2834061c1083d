/*
 * Brings the scene's board display in line with the model after an action. UpdateScreenAfterAction
 * starts a routine that waits once, then refreshes cells, undo button, direction markers and goal
 * label before it begins any slide or bonus animation. The refresh steps read the model and write
 * to scene objects; tileMaxReached carries the goal's progress from one redraw to the next.
 */
#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "screens/game/GameScene.h"
#include "services/SoundAudio.h"

using Platform::SceneObject;
using ProjectTesselle::Item;
using ProjectTesselle::Movement;

void GameScene::UpdateSprites() {
  ForEachIn2DArray(ModelBoard(), [this](const Item& cell, std::int32_t y, std::int32_t x) {
    auto& display = ComponentOn<Platform::SpriteDisplay>(GetTile(y, x));
    // A cell without a positive value loses its sprite, so a tile that has left does not linger.
    display.sprite = cell.Value > 0 ? state.TileSprites.Get(cell.Value) : nullptr;
  });
}

void GameScene::UpdateScore() {
  // The floor of 2 covers an empty board. With tileMaxReached at 16, a highest tile of 8 changes
  // nothing, while 32 updates both label and picture.
  std::int32_t tileMax = 2;
  ForEachIn2DArray(ModelBoard(), [&tileMax](const Item& cell, std::int32_t, std::int32_t) {
    tileMax = std::max(tileMax, cell.Value);
  });
  // The label never goes down, not even when an undo takes the highest tile away.
  if (tileMaxReached >= tileMax) return;
  ComponentOn<Platform::TextLabel>(Need(view.CompletionValue, "CompletionText"))
      .SetText(Chapter().ObjectiveText(tileMax));
  ComponentOn<Platform::SpriteDisplay>(Need(view.CompletionPreviewImage, "CompletionPreviewImage")).sprite =
      state.PreviewSprites.Get(tileMax);
  // Stored last, so an exception above leaves the old maximum and the next redraw tries again.
  tileMaxReached = tileMax;
}

void GameScene::UpdateMoves() {
  for (Movement move : {Movement::Left, Movement::Right, Movement::Up, Movement::Down}) {
    const bool available =
        std::find(Model.AvailableMoves.begin(), Model.AvailableMoves.end(), move) != Model.AvailableMoves.end();
    for (const char* text : {"True", "False"}) {
      const std::string name = MoveMarkerName(move, text);
      auto it = view.GameMoves.find(name);
      // A name missing from the map becomes null here, because the end iterator must not be
      // dereferenced.
      SceneObject& marker = Need(it == view.GameMoves.end() ? nullptr : it->second, name);
      // Exactly one marker of each pair is enabled: for a blocked direction "True" gives true ==
      // false, off, and "False" gives false == false, on.
      ComponentOn<Platform::SpriteDisplay>(marker).enabled = (std::string(text) == "True") == available;
    }
  }
}

void GameScene::UpdateButtons() {
  const bool can = Model.CanUndo;
  ComponentOn<Platform::Button>(Need(view.UndoButton, "UndoButton")).interactable = can;
  Need(view.Badge1, "Badge1").SetActive(can);
  Need(view.Badge0, "Badge0").SetActive(!can);
}

Platform::Routine GameScene::UpdateScreenRoutine() {
  // Everything below reads the model as it stands on resumption, not as it was when the routine
  // started.
  co_await Platform::WaitSeconds(0);
  UpdateSprites();
  UpdateButtons();
  UpdateMoves();
  UpdateScore();
  // Merges first: a turn that slid and merged shows both and sounds like a merge.
  if (HasMerged()) {
    CreateMoveAnimations();
    CreateBonusAnimations();
    if (SoundAudio) SoundAudio->PlayMerge();
  } else if (HasMoved()) {
    CreateMoveAnimations();
    if (SoundAudio) SoundAudio->PlayMove();
  }
}

void GameScene::UpdateScreenAfterAction() { StartRoutine(UpdateScreenRoutine()); }
