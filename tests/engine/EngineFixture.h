// A fixture for engine tests: the manual clock, the captured log, a scratch writable folder and
// frames of an exact length; the engine is torn down after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/os/os.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::useManualClock(1'000'000);
    os::testing::captureLog();
    char pattern[] = "/tmp/engine_test_XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    scratch_ = dir;
    engine::FileUtils::getInstance()->setWritablePath(scratch_);
    engine::FileUtils::getInstance()->setSearchPaths({scratch_, ""});
    director_ = engine::Director::getInstance();
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    engine::clearEngineThreadQueue();
    std::string cmd = "rm -rf '" + scratch_ + "'";
    (void)std::system(cmd.c_str());
    os::testing::reset();
  }

  // Runs a new scene and the frame that puts it on the stage.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director_->runWithScene(scene);
    frame(0);
    return scene;
  }

  void frame(int64_t ms) { director_->stepFrameMillis(ms); }
  void frames(int count, int64_t ms) {
    for (int i = 0; i < count; ++i) frame(ms);
  }

  engine::Director* director_ = nullptr;
  std::string scratch_;
};
