#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"

// A runtime over the platform fixtures, with the error log captured.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() : store(std::string(TESSELLE_FIXTURES) + "/platform") {
    Platform::ResourceStore::SetCurrent(&store);
    previousSink = Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view line) {
      if (level == Platform::Log::Level::Error) errors.emplace_back(line);
    });
    runtime = std::make_unique<Platform::Runtime>();
  }
  ~RuntimeFixture() override {
    runtime.reset();
    Platform::Log::SetSink(std::move(previousSink));
    Platform::ResourceStore::SetCurrent(nullptr);
  }

  Platform::Scene& Scene() { return runtime->ActiveScene(); }
  void Frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) runtime->Step(dt);
  }

  Platform::ResourceStore store;
  Platform::Log::Sink previousSink;
  std::vector<std::string> errors;
  std::unique_ptr<Platform::Runtime> runtime;
};
