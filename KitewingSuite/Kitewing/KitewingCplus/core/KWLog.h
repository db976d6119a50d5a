// printf-style diagnostic lines to the Android log, at debug priority under the engine's tag.
// Callers begin their formats with "\n LOG: " for traces and "\n DEBUG: " for detail.
#pragma once

#include "platform/engine/Log.h"

class KWLog {
 public:
  // The longest entry, terminating zero included; longer results are cut.
  static constexpr int kBufferSize = 163840;
  // The tag the engine writes its own debug lines under.
  static constexpr const char* kTag = engine::kLogTag;

  KWLog() = delete;
  static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
