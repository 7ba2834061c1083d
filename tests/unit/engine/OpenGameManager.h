#pragma once

#include "engine/GameManager.h"

// Opens the engine's internal steps and fields to the tests.
class OpenGameManager : public ProjectTesselle::GameManager {
 public:
  using GameManager::Calc_score;
  using GameManager::Can_do_this_move;
  using GameManager::Can_undo;
  using GameManager::Clean;
  using GameManager::Create_random_item;
  using GameManager::Fill_with_zeros_items;
  using GameManager::Get_available_moves;
  using GameManager::history;
  using GameManager::History_Restore_last;
  using GameManager::History_Save;
  using GameManager::isRandomTrue;
  using GameManager::Move_Items;
  using GameManager::Return;
  using GameManager::score_values;
  using GameManager::Setup;
  using GameManager::Update_State;
  using GameManager::values;
};
