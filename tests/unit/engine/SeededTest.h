#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

#include "engine/GameManager.h"
#include "support/ScopedGlobals.h"

// Fixes the engine's seeds for the test and gives the previous seed source back afterwards.
class SeededTest : public ::testing::Test {
 protected:
  static std::function<std::uint32_t()> Seeds(std::uint32_t first) {
    return [rng = std::mt19937(first)]() mutable { return rng(); };
  }
  static void UseSeeds(std::uint32_t first) { ProjectTesselle::GameManager::SetSeedSource(Seeds(first)); }
  void SetUp() override { globals.Set(&ProjectTesselle::GameManager::SetSeedSource, Seeds(7)); }

  TestSupport::ScopedGlobals globals;
};
