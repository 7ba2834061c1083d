#pragma once

#include <memory>
#include <string>

#include "app/ChapterData.h"
#include "commons/lang/InsertionOrderedMap.h"

// Constants shared by the whole game, and the two values carried from one scene to the next: the
// chapter to play (LEVEL) and the theme in force (THEME). Static members only.
//
// LEVEL points at the story's own chapter record once a screen has set it (a shared_ptr taken from
// Main's StoryData), so changes made through it are seen by the story. Before that it is a built-in
// chapter 101, which the game screen replaces with the last played chapter. Do not read these from other static
// initialisers: they are set up at start-up like any other global.
class Globals {
 public:
  Globals() = delete;

  // A new record of the built-in chapter: id 101, require 0, objective 2048, not endless, "Levels/f40".
  static std::shared_ptr<ChapterData> DefaultLevel();

  static constexpr int QUALITY_FRAMERATE = 30;
  static constexpr int QUALITY_VSYNC = 1;
  static constexpr int WIDTH = 4;
  static constexpr int HEIGHT = 4;
  static constexpr int CARDS_BY_LEVEL = 12;
  static constexpr int ACHIV_NEWTILE_ANIM_THRESHOLD = 2;
  static constexpr float TIME_BETWEEN_ADS = 15.0f;

  static inline const std::string SCENE_MAP = "Menu";
  static inline const std::string SCENE_GAME = "Game";
  // {0} is the direction's name, {1} "True" or "False".
  static inline const std::string MARKER_MOVE = "Move {0}/{1}";
  static inline const std::string MARKER_MOVE_WRONG = "Move {0}/Wrong";

  static inline std::string THEME = "TesselleTheme";
  static inline std::shared_ptr<ChapterData> LEVEL = DefaultLevel();

  // Sprite name of each tile value. Walk it in order: card views and sprite loading rely on it.
  static inline const Commons::Lang::InsertionOrderedMap<int, std::string> VALUES_TO_SPRITES = {
      {0, "0000"},  {2, "0002"},   {4, "0004"},   {8, "0008"},   {16, "0016"},   {32, "0032"},
      {64, "0064"}, {128, "0128"}, {256, "0256"}, {512, "0512"}, {1024, "1024"}, {2048, "2048"},
  };
};
