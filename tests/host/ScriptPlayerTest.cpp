// The script player on a headless app: touches reach the engine's dispatch as a device's do (one
// finger id per contact, design points through a scaled GL view), steps last their time on the
// game's clock, a wait for a log line finds one written before it began, and the ends of a run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/DeviceLog.h"
#include "host/HostScript.h"
#include "host/ScriptPlayer.h"
#include "platform/java/InAppHelper.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/os/os.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Every touch the standard dispatch hands out, as "began 0 100,200" (id, design point rounded),
// with the clock's time of each phase, and the back key.
class Recorder : public engine::Layer {
 public:
  std::vector<std::string> events;
  // One time is added per touch, but the back key adds only an event, so the two vectors share
  // indexes only in runs without a back step.
  std::vector<int64_t> times;
  void ccTouchesBegan(engine::TouchSet* s, engine::Event*) override { note("began", s); }
  void ccTouchesMoved(engine::TouchSet* s, engine::Event*) override { note("moved", s); }
  void ccTouchesEnded(engine::TouchSet* s, engine::Event*) override { note("ended", s); }
  void keyBackClicked() override { events.push_back("back"); }

  // Runs of the same phase are folded into one entry, so a drag with many moves reads began,
  // moved, ended. Five characters are enough because each of the three phase words has exactly
  // five letters.
  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (out.empty() || e.substr(0, 5) != out.back()) out.push_back(e.substr(0, 5));
    return out;
  }

 private:
  void note(const char* phase, engine::TouchSet* touches) {
    for (engine::Touch* t : *touches) {
      // The location is read back in design points, so the events can be compared with the
      // script's own numbers although the frame has twice the design size.
      const engine::Point at = t->getLocation();
      events.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " +
                       std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
      times.push_back(os::monotonicMillis());
    }
  }
};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // A frame twice the design size, so design points are not frame pixels.
  ScriptPlayerTest() : app_(engine::Size(1920, 1280)) {}

  void SetUp() override {
    app_.runScene();
    recorder_ = new Recorder();
    app_.scene()->addChild(recorder_);
    recorder_->release();  // the scene holds it
    engine::Director::getInstance()->getTouchDispatcher()->addStandardDelegate(recorder_, 0);
    engine::Director::getInstance()->getKeypadDispatcher()->addDelegate(recorder_);
  }
  // The dispatchers are reached through the shared director, so the recorder is taken out of both
  // while the app and its scene still exist.
  void TearDown() override {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(recorder_);
    engine::Director::getInstance()->getKeypadDispatcher()->removeDelegate(recorder_);
    log_.close();
  }

  // Runs one script to its end and keeps the player in a member, so that a test can read its
  // failure afterwards. Each call makes a new player, while the scene, the recorded events, the
  // log and the frame count carry over from the call before.
  ScriptPlayer::Result play(const std::string& text) {
    std::string error;
    EXPECT_TRUE(script_.parse(text, &error)) << error;
    player_ = std::make_unique<ScriptPlayer>(script_, &log_, [this] {
      app_.step();
      ++frames_;
      // Returning false tells the player that the run is over. The default of -1 never equals the
      // count, which rises from 0, so only a test that sets stopAfter_ is cut short.
      return frames_ != stopAfter_;
    });
    return player_->play();
  }

  testsupport::HeadlessApp app_;
  Recorder* recorder_ = nullptr;
  HostScript script_;
  DeviceLog log_;
  // It is declared after the app, script and log that it works with, so it is destroyed before
  // them.
  std::unique_ptr<ScriptPlayer> player_;
  int frames_ = 0;
  int stopAfter_ = -1;
};

TEST_F(ScriptPlayerTest, ATapIsOneFingerDownThenUpAtTheDesignPoint) {
  EXPECT_EQ(play("tap 100 200\ntap 900 600\n"), ScriptPlayer::Result::kEnded);
  // Both taps use finger id 0, which shows that the id is free again once the first finger has
  // gone up.
  EXPECT_EQ(recorder_->events,
            (std::vector<std::string>{"began 0 100,200", "ended 0 100,200", "began 0 900,600", "ended 0 900,600"}));
}

TEST_F(ScriptPlayerTest, APressHoldsStillForItsTime) {
  EXPECT_EQ(play("press 300 300 1.5"), ScriptPlayer::Result::kEnded);
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"began 0 300,300", "ended 0 300,300"}));
  ASSERT_EQ(recorder_->times.size(), 2u);
  EXPECT_GE(recorder_->times[1] - recorder_->times[0], 1500);
  // Time passes in whole frames, so the hold may run over by a little, but by less than three
  // frames. No moved event may appear in between.
  EXPECT_LT(recorder_->times[1] - recorder_->times[0], 1500 + 3 * testsupport::HeadlessApp::kFrameMillis);
}

TEST_F(ScriptPlayerTest, ADragMovesAFrameAtATimeToItsEndWithinItsTime) {
  EXPECT_EQ(play("drag 100 100 500 300 0.5"), ScriptPlayer::Result::kEnded);
  const std::vector<std::string>& events = recorder_->events;
  EXPECT_EQ(recorder_->phases(), (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_EQ(events.front(), "began 0 100,100");
  EXPECT_EQ(events.back(), "ended 0 500,300");
  // The last move already reaches the end point before the finger lifts there, so a receiver that
  // follows only moves still sees the full drag.
  EXPECT_EQ(events[events.size() - 2], "moved 0 500,300");
  // About one move a frame over half a second, each further along.
  EXPECT_GE(events.size(), 2u + 500 / testsupport::HeadlessApp::kFrameMillis);
  // The events are one began, one ended and the moves between. The bounds allow from one move per
  // whole frame in 500 ms to two more, which absorbs rounding at both ends.
  EXPECT_LE(events.size(), 4u + 500 / testsupport::HeadlessApp::kFrameMillis);
  EXPECT_GE(recorder_->times.back() - recorder_->times.front(), 500);
}

TEST_F(ScriptPlayerTest, APinchMovesTwoFingersApartAboutItsCentre) {
  EXPECT_EQ(play("pinch 480 320 100 300 0.25"), ScriptPlayer::Result::kEnded);
  const std::vector<std::string>& events = recorder_->events;
  ASSERT_GE(events.size(), 4u);
  // The fingers lie level with the centre, each at half the distance: 480 - 50 = 430 and 480 + 50
  // = 530 at first, then 480 - 150 = 330 and 480 + 150 = 630. Finger 0 is the left one throughout.
  EXPECT_EQ(events[0], "began 0 430,320");
  EXPECT_EQ(events[1], "began 1 530,320");
  EXPECT_EQ(events[events.size() - 2], "ended 0 330,320");
  EXPECT_EQ(events.back(), "ended 1 630,320");
}

TEST_F(ScriptPlayerTest, BackWaitAndQuit) {
  const int64_t start = os::monotonicMillis();
  EXPECT_EQ(play("back\nwait 2\nquit\n"), ScriptPlayer::Result::kQuit);
  EXPECT_EQ(recorder_->events, std::vector<std::string>{"back"});
  EXPECT_GE(os::monotonicMillis() - start, 2000);
  EXPECT_LT(os::monotonicMillis() - start, 2000 + 3 * testsupport::HeadlessApp::kFrameMillis);
}

TEST_F(ScriptPlayerTest, UntilFindsALineWrittenBeforeItAndEachLineOnce) {
  ASSERT_TRUE(log_.open(app_.folder() + "device.log", false));
  os::logPrint(os::kLogInfo, "farm", "the silo holds %d wheat", 3);
  // With 0 seconds to wait, this step can succeed only by finding the line that was written before
  // the player existed.
  EXPECT_EQ(play("until \"silo holds 3\" 0\nwait 1\n"), ScriptPlayer::Result::kEnded);
  // The line found is used up: a second wait for it runs out at its own line.
  EXPECT_EQ(play("wait 0.1\nuntil \"silo holds 3\" 1\n"), ScriptPlayer::Result::kFailed);
  EXPECT_EQ(player_->failure(), "line 2: no device log line with \"silo holds 3\" came in time");
}

TEST_F(ScriptPlayerTest, UntilWaitsFramesForALineThatComesLater) {
  ASSERT_TRUE(log_.open(app_.folder() + "device.log", false));
  const int64_t start = os::monotonicMillis();
  std::string error;
  ASSERT_TRUE(script_.parse("until \"ripe\" 5", &error));
  ScriptPlayer player(script_, &log_, [this, start] {
    app_.step();
    // From one second on the line is written again in each frame. The wait has to notice it at
    // once, since the test allows less than 100 ms more.
    if (os::monotonicMillis() - start >= 1000) os::logWrite(os::kLogDebug, "farm", "the wheat is ripe");
    return true;
  });
  EXPECT_EQ(player.play(), ScriptPlayer::Result::kEnded);
  EXPECT_GE(os::monotonicMillis() - start, 1000);
  EXPECT_LT(os::monotonicMillis() - start, 1100);
}

// A missing picture or text fails the run at the step under way unless the script expects it;
// lines written before the first step count too.
TEST_F(ScriptPlayerTest, AnUnexpectedMissingPictureOrTextFailsTheRunAtItsStep) {
  ASSERT_TRUE(log_.open(app_.folder() + "device.log", false));
  os::logWrite(os::kLogDebug, "engine", "missing picture \"Shop/flag.png\"");
  // The line is already in the log when the run begins, and the run passes only because the script
  // names this picture as expected.
  EXPECT_EQ(play("missing picture \"Shop/flag.png\" \"no flag yet\"\nwait 0.1\n"), ScriptPlayer::Result::kEnded);

  ASSERT_TRUE(log_.open(app_.folder() + "device.log", false));  // a new run's log
  std::string error;
  ASSERT_TRUE(script_.parse("wait 0.1\nwait 0.5\ntap 1 1\n", &error));
  int frames = 0;
  ScriptPlayer player(script_, &log_, [this, &frames] {
    app_.step();
    if (++frames == 10) os::logWrite(os::kLogDebug, "farm", "no text for \"SHOP_TITLE\"");
    return true;
  });
  EXPECT_EQ(player.play(), ScriptPlayer::Result::kFailed);
  EXPECT_NE(player.failure().find("line 2: the device log says 'no text for \"SHOP_TITLE\"'"), std::string::npos)
      << player.failure();
  EXPECT_TRUE(recorder_->events.empty()) << "the run stops at the step under way";

  ASSERT_TRUE(log_.open(app_.folder() + "device.log", false));  // a new run's log
  os::logWrite(os::kLogDebug, "engine", "missing picture \"gone.png\"");
  EXPECT_EQ(play("tap 1 1\n"), ScriptPlayer::Result::kFailed);
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // message begins and leaves the rest of it open.
  EXPECT_EQ(player_->failure().rfind("before the first step: the device log says 'missing picture \"gone.png\"'", 0), 0u)
      << player_->failure();
}

TEST_F(ScriptPlayerTest, AFrameThatEndsTheRunStopsTheScriptMidStep) {
  stopAfter_ = 3;
  EXPECT_EQ(play("wait 10\ntap 1 1\n"), ScriptPlayer::Result::kStopped);
  // The count stops at exactly 3, so the player asks for no further frame once the callback has
  // returned false, and the tap after the wait is not played.
  EXPECT_EQ(frames_, 3);
  EXPECT_TRUE(recorder_->events.empty());
}

TEST_F(ScriptPlayerTest, ASnapshotWritesThePictureOrFailsAtItsLine) {
  const std::string file = app_.folder() + "shot.png";
  EXPECT_EQ(play("snapshot " + file), ScriptPlayer::Result::kEnded);
  EXPECT_TRUE(std::ifstream(file).good());
  EXPECT_EQ(play("wait 0\nsnapshot " + app_.folder() + "no/such/folder/shot.png"), ScriptPlayer::Result::kFailed);
  EXPECT_EQ(player_->failure().rfind("line 2: cannot write the snapshot ", 0), 0u) << player_->failure();
}

TEST_F(ScriptPlayerTest, BuyFailsAtItsLineWhenNoPurchaseWaits) {
  // The buy step can fail for the tested reason only if no purchase is pending, so that is made
  // sure of first.
  ASSERT_EQ(javaside::InAppHelper::pendingBuyItem(), "");
  EXPECT_EQ(play("wait 0\nbuy"), ScriptPlayer::Result::kFailed);
  EXPECT_EQ(player_->failure(), "line 2: no purchase waits in the store");
}

// Records what the edit box reports.
class BoxWatcher : public engine::EditBoxDelegate {
 public:
  void editBoxReturn(engine::EditBox*) override { ++returns; }
  int returns = 0;
};

TEST_F(ScriptPlayerTest, TypeAndEnterGoToTheTappedEditBoxAndFailWithoutOne) {
  EXPECT_EQ(play("wait 0\ntype \"Ann\""), ScriptPlayer::Result::kFailed);
  EXPECT_EQ(player_->failure(), "line 2: no edit box has the keyboard");
  EXPECT_EQ(play("enter"), ScriptPlayer::Result::kFailed);

  BoxWatcher watcher;
  engine::EditBox* box = engine::EditBox::create(engine::Size(200, 50), nullptr);
  box->setPosition(engine::Point(480, 320));
  box->setDelegate(&watcher);
  app_.scene()->addChild(box);
  // The tap at the box's position gives it the keyboard, which the type step needs. The same step
  // failed above, when nothing had been tapped.
  EXPECT_EQ(play("tap 480 320\ntype \"Ann \\\"B\\\"\"\nenter\n"), ScriptPlayer::Result::kEnded) << player_->failure();
  EXPECT_STREQ(box->getText(), "Ann \"B\"");
  EXPECT_EQ(watcher.returns, 1);
  EXPECT_FALSE(engine::Keyboard::getInstance()->isOpen());
  // The watcher is a local object that the box points to as its delegate, so the box leaves the
  // scene before the watcher goes out of scope. The shared keyboard is destroyed as well, so that
  // no state of it passes to the next test.
  box->removeFromParentAndCleanup(true);
  engine::Keyboard::destroyInstance();
}

}  // namespace
