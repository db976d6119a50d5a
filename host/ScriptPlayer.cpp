/*
 * Carries out the parsed steps one after another, advancing the game only through the frame
 * callback. Steps that take time compare the monotonic clock with a start or deadline after each
 * frame, so that clock must move with the frames. The missing-line check runs after each frame and
 * after each step, sharing one index into the log so that no line is judged twice. A false result
 * travels up to play(), where stopped_ tells a game that ended from a step that failed.
 */
#include "ScriptPlayer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/FrameCapture.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Keyboard.h"
#include "platform/java/InAppHelper.h"
#include "platform/os/os.h"

namespace {

// Where each finger of a touch step starts and ends, and how long it takes.
struct Contact {
  // Both lists have one entry a finger, in the same order.
  std::vector<engine::Point> from, to;
  double seconds = 0;
};

Contact contactOf(const ScriptStep& step) {
  const std::vector<double>& n = step.numbers;
  switch (step.kind) {
    case ScriptStep::kTap: return {{{float(n[0]), float(n[1])}}, {{float(n[0]), float(n[1])}}, 0};
    case ScriptStep::kPress: return {{{float(n[0]), float(n[1])}}, {{float(n[0]), float(n[1])}}, n[2]};
    case ScriptStep::kDrag: return {{{float(n[0]), float(n[1])}}, {{float(n[2]), float(n[3])}}, n[4]};
    // Pinch is the only other kind that reaches this function. "pinch 480 320 100 300 1" starts
    // the fingers at x 430 and 530 and ends them at 330 and 630, all at y 320.
    default: {
      auto pair = [&](double apart) {
        return std::vector<engine::Point>{{float(n[0] - apart / 2), float(n[1])}, {float(n[0] + apart / 2), float(n[1])}};
      };
      return {pair(n[2]), pair(n[3]), n[4]};
    }
  }
}

// Adding a half rounds to the nearest millisecond; this suits the parser's numbers, which are
// never negative.
int64_t millisOf(double seconds) { return static_cast<int64_t>(seconds * 1000 + 0.5); }

}  // namespace

ScriptPlayer::Result ScriptPlayer::play() {
  const std::vector<ScriptStep>& steps = script_.steps();
  if (!checkMissing(0)) return Result::kFailed;  // the start's own lines
  for (size_t i = 0; i < steps.size(); ++i) {
    const ScriptStep& step = steps[i];
    currentLine_ = step.line;
    std::printf("farmhost: step %zu (line %d): %s\n", i + 1, step.line, step.source.c_str());
    if (step.kind == ScriptStep::kQuit) return Result::kQuit;
    // The check after the step catches lines logged outside a frame, as a snapshot step runs none.
    if (!playStep(step) || !checkMissing(step.line)) return stopped_ ? Result::kStopped : Result::kFailed;
  }
  return Result::kEnded;
}

bool ScriptPlayer::playStep(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::kBack:
      engine::GLView::getInstance()->handleBackKey();
      return frame();
    case ScriptStep::kWait: return waitSeconds(step.numbers[0]);
    case ScriptStep::kUntil: return awaitLine(step);
    case ScriptStep::kSnapshot: return snapshot(step);
    case ScriptStep::kType:
    case ScriptStep::kEnter: return keys(step);
    case ScriptStep::kBuy: return buy(step);
    case ScriptStep::kQuit: return true;
    default: return fingers(step);
  }
}

// Down at the start, a move a frame towards the end while the time runs, up at the end.
bool ScriptPlayer::fingers(const ScriptStep& step) {
  const Contact contact = contactOf(step);
  const int count = static_cast<int>(contact.from.size());
  std::vector<int> ids(count);
  std::vector<float> xs(count), ys(count);
  for (int i = 0; i < count; ++i) ids[i] = i;
  auto place = [&](double t) {
    for (int i = 0; i < count; ++i) {
      // t runs from 0 at the start point to 1 at the end point; 500 ms into a 2000 ms drag it is
      // 0.25.
      const engine::Point at = contact.from[i] + (contact.to[i] - contact.from[i]) * static_cast<float>(t);
      const engine::Point pixel = screenPoint(at.x, at.y);
      xs[i] = pixel.x, ys[i] = pixel.y;
    }
  };
  engine::GLView* view = engine::GLView::getInstance();
  const bool moves = step.kind == ScriptStep::kDrag || step.kind == ScriptStep::kPinch;
  place(0);
  view->handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
  const int64_t start = os::monotonicMillis(), length = millisOf(contact.seconds);
  // The body runs at least once, so even a tap of length 0 has a frame between down and up, in
  // which the game can see the finger.
  do {
    if (!frame()) return false;
    const int64_t passed = os::monotonicMillis() - start;
    if (moves) {
      // A length of 0 goes straight to the end, which also avoids dividing by it.
      place(length > 0 && passed < length ? static_cast<double>(passed) / static_cast<double>(length) : 1.0);
      view->handleTouchesMove(count, ids.data(), xs.data(), ys.data());
    }
  } while (os::monotonicMillis() - start < length);
  // The fingers lift exactly at the end point, wherever the last frame's time had put them.
  place(1);
  view->handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
  // The lift reaches the game in this frame, before the next step begins.
  return frame();
}

bool ScriptPlayer::waitSeconds(double seconds) {
  const int64_t until = os::monotonicMillis() + millisOf(seconds);
  // "wait 0" runs no frame at all.
  while (os::monotonicMillis() < until)
    if (!frame()) return false;
  return true;
}

bool ScriptPlayer::awaitLine(const ScriptStep& step) {
  const int64_t until = os::monotonicMillis() + millisOf(step.numbers[0]);
  for (;;) {
    // The search comes before the time check, so "until" with 0 seconds still looks once, and a
    // line from the last frame before the deadline counts.
    if (log_->find(step.text)) return true;
    if (os::monotonicMillis() >= until) break;
    if (!frame()) return false;
  }
  fail(step, "no device log line with \"" + step.text + "\" came in time");
  return false;
}

// The keyboard is open only while an edit box is being edited (a tap on the box opens it).
bool ScriptPlayer::keys(const ScriptStep& step) {
  engine::Keyboard* keyboard = engine::Keyboard::getInstance();
  if (!keyboard->isOpen()) {
    fail(step, "no edit box has the keyboard");
    return false;
  }
  if (step.kind == ScriptStep::kType) {
    keyboard->typeEachCharacter(step.text);
  } else {
    keyboard->pressReturn();
  }
  return frame();
}

// The store's two reports, as after the player confirmed its purchase sheet: bought, then
// consumed with an order id of its own.
bool ScriptPlayer::buy(const ScriptStep& step) {
  const std::string product = javaside::InAppHelper::pendingBuyItem();
  if (product.empty()) {
    fail(step, "no purchase waits in the store");
    return false;
  }
  // The counter gives each purchase of a run its own order id.
  const std::string order = "host-order-" + std::to_string(++purchases_);
  const std::string stamp = std::to_string(os::nowMillis() / 1000);
  rapidjson::StringBuffer record;
  rapidjson::Writer<rapidjson::StringBuffer> writer(record);
  writer.StartObject();
  writer.Key("productId");
  writer.String(product.c_str(), static_cast<rapidjson::SizeType>(product.size()));
  writer.Key("orderId");
  writer.String(order.c_str(), static_cast<rapidjson::SizeType>(order.size()));
  writer.Key("transactionTimeStamp");
  writer.String(stamp.c_str(), static_cast<rapidjson::SizeType>(stamp.size()));
  writer.EndObject();
  // The frame between the two reports lets the game run once after the purchase before the
  // consumption is posted.
  javaside::InAppHelper::postPurchaseSuccessful(0, product);
  if (!frame()) return false;
  javaside::InAppHelper::postConsumeSuccessful(0, record.GetString());
  return frame();
}

bool ScriptPlayer::snapshot(const ScriptStep& step) {
  if (!engine::FrameCapture::saveFrame(step.text)) {
    fail(step, "cannot write the snapshot " + step.text);
    return false;
  }
  std::printf("farmhost: snapshot %s\n", step.text.c_str());
  return true;
}

// The one place where the callback is called: a false from it sets stopped_, while an unexpected
// missing line leaves it unset and fills failure_ instead.
bool ScriptPlayer::frame() {
  if (!frame_()) {
    stopped_ = true;
    return false;
  }
  return checkMissing(currentLine_);
}

bool ScriptPlayer::checkMissing(int line) {
  // The index is passed by value, so the same field can take the new end. It moves past all the
  // lines returned, even when the loop leaves at the first unexpected one.
  for (const std::string& text : log_->missingLines(missingSeen_, &missingSeen_)) {
    if (!script_.isUnexpectedMissing(text)) continue;
    failure_ = (line > 0 ? "line " + std::to_string(line) + ": " : std::string("before the first step: ")) +
               "the device log says '" + text + "', which the script does not expect (missing picture|text \"NAME\" \"REASON\")";
    return false;
  }
  return true;
}

void ScriptPlayer::fail(const ScriptStep& step, const std::string& why) {
  failure_ = "line " + std::to_string(step.line) + ": " + why;
}

engine::Point ScriptPlayer::screenPoint(double x, double y) {
  engine::GLView* view = engine::GLView::getInstance();
  const engine::Rect& port = view->getViewPortRect();
  const float px = static_cast<float>(x) * view->getScaleX() + port.origin.x;
  const float py = static_cast<float>(y) * view->getScaleY() + port.origin.y;
  // Design y grows upwards and pixel y downwards, hence the flip. With scale 1, no viewport offset
  // and a frame 640 high, the design point (100, 40) becomes pixel (100, 600).
  return engine::Point(px, view->getFrameSize().height - py);
}
