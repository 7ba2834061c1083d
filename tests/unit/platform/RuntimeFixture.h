#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "support/ScopedGlobals.h"

// A runtime over the platform fixtures, with the error log captured.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() : store(std::string(TESSELLE_FIXTURES) + "/platform") {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::Log::SetSink, [this](Platform::Log::Level level, std::string_view line) {
          if (level == Platform::Log::Level::Error) errors.emplace_back(line);
        });
    runtime = std::make_unique<Platform::Runtime>();
  }
  // The runtime goes first: its objects may still log or read resources on the way out.
  ~RuntimeFixture() override { runtime.reset(); }

  Platform::Scene& Scene() { return runtime->ActiveScene(); }
  void Frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) runtime->Step(dt);
  }

  Platform::ResourceStore store;
  std::vector<std::string> errors;
  TestSupport::ScopedGlobals globals;
  std::unique_ptr<Platform::Runtime> runtime;
};
