#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/GameManager.h"

// Builds boards from rows of values and reads them back, for readable expectations.
class TestBoards {
 public:
  using Rows = std::vector<std::vector<std::int32_t>>;

  // Cells are plain Item(value): flags false, origins unset.
  static ProjectTesselle::Board FromRows(const Rows& rows) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height == 0 ? 0 : static_cast<std::int32_t>(rows[0].size());
    ProjectTesselle::Board board(height, width);
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < width; ++x) board.At(y, x) = ProjectTesselle::Item(rows[y][x]);
    return board;
  }

  // Same, with every cell's origin set to itself, as the whole move leaves them before its passes.
  static ProjectTesselle::Board Ready(const Rows& rows) {
    ProjectTesselle::Board board = FromRows(rows);
    ProjectTesselle::GameManager::Board_ResetOrigins(board);
    return board;
  }

  // A game of these rows, for Reload.
  static ProjectTesselle::Game GameOf(const Rows& rows) {
    ProjectTesselle::Game game;
    game.Board = std::make_shared<ProjectTesselle::Board>(FromRows(rows));
    game.Height = game.Board->Height();
    game.Width = game.Board->Width();
    return game;
  }

  static Rows Values(const ProjectTesselle::Board& board) {
    Rows rows(static_cast<std::size_t>(board.Height()));
    for (std::int32_t y = 0; y < board.Height(); ++y)
      for (std::int32_t x = 0; x < board.Width(); ++x) rows[y].push_back(board.At(y, x).Value);
    return rows;
  }

  static ProjectTesselle::ItemOrigin Origin(std::int32_t value, std::int32_t x, std::int32_t y) {
    ProjectTesselle::ItemOrigin origin;
    origin.Value = value;
    origin.X = x;
    origin.Y = y;
    return origin;
  }

  static int CountTiles(const ProjectTesselle::Board& board) {
    int count = 0;
    for (const auto& cell : board.Cells()) count += cell.Value != 0 ? 1 : 0;
    return count;
  }
};
