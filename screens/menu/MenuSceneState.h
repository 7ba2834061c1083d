#pragma once

// What the chapter map knows about the player, counted once when the map opens.
class MenuSceneState {
 public:
  int coinsCount = 0;

  MenuSceneState() = default;
};
