#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/GameManager.h"

// Fixes the engine's seeds for the test and gives std::random_device back afterwards.
class SeededTest : public ::testing::Test {
 protected:
  static void UseSeeds(std::uint32_t first) {
    ProjectTesselle::GameManager::SetSeedSource([rng = std::mt19937(first)]() mutable { return rng(); });
  }
  void SetUp() override { UseSeeds(7); }
  void TearDown() override { ProjectTesselle::GameManager::SetSeedSource(nullptr); }
};
