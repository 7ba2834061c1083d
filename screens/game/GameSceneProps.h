#pragma once

#include <cstdint>

// The game screen's constants.
class GameSceneProps {
 public:
  std::int32_t CameraSize = 550;
  float CanvasScalerMatch = 0.5f;
  // Seconds: life of a coin animation, and the wait between a winning turn and the win dialog.
  float WinAnimationTime = 1.5f;
  // Seconds: life of a sliding tile.
  float MoveAnimationTime = 0.1f;
  float WrongAnimationTime = 0.3f;
  // Seconds: life of a bonus label.
  float BonusAnimationTime = 0.5f;

  GameSceneProps() {}
};
