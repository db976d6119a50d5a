// Plays a host script on the running game as a device's screen and keys would: touches go to the
// GL view by frame pixel and finger id (the lowest free id for each new contact, as Android
// numbers its pointers) and reach the game through the engine's touch dispatch at the next frame.
// Time is the game's clock: a step lasts until that many seconds of it have passed, a frame at a
// time. Typing and the return key go to the keyboard of the edit box being edited; a purchase
// waiting in the desktop's store is bought and consumed as the player's confirmation would. Each
// step's line goes to stdout as it starts. A missing picture or text in the device log that the
// script does not expect fails the run at the step under way.
#pragma once

#include <functional>
#include <string>

#include "host/DeviceLog.h"
#include "host/HostScript.h"
#include "platform/engine/Types.h"

class ScriptPlayer {
 public:
  enum class Result { kEnded, kQuit, kStopped, kFailed };
  // Runs one frame; false when the run must stop (the game quit or its start failed).
  using Frame = std::function<bool()>;

  // The log is where "until" looks; it outlives the player.
  ScriptPlayer(const HostScript& script, DeviceLog* log, Frame frame)
      : script_(script), log_(log), frame_(std::move(frame)) {}

  // Every step in turn: kEnded after the last, kQuit at "quit", kStopped when a frame says so,
  // kFailed when a step cannot be done (failure() says which and why).
  Result play();
  const std::string& failure() const { return failure_; }

 private:
  bool playStep(const ScriptStep& step);
  bool fingers(const ScriptStep& step);
  bool waitSeconds(double seconds);
  bool awaitLine(const ScriptStep& step);
  bool keys(const ScriptStep& step);
  bool buy(const ScriptStep& step);
  bool snapshot(const ScriptStep& step);
  bool frame();
  // False, the run failed, when the log has a missing picture or text the script does not expect.
  bool checkMissing(int line);
  void fail(const ScriptStep& step, const std::string& why);
  // The frame pixel (origin top left) of a design point.
  static engine::Point screenPoint(double x, double y);

  const HostScript& script_;
  DeviceLog* log_;  // owned by the host, which outlives the player
  Frame frame_;
  bool stopped_ = false;
  int purchases_ = 0;
  size_t missingSeen_ = 0;
  int currentLine_ = 0;
  std::string failure_;
};
