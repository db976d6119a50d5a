/*
 * Queues a native's work for the engine thread under guard(), and logs what guard() catches
 * without letting a logging error escape.
 */
#include "KWJniCallback.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/EngineThreadQueue.h"

void KWJniCallback::post(const char* native, std::function<void()> work) {
  // The name is captured as a pointer, not copied, so it must outlive the queued work, as a string
  // literal does.
  engine::performOnEngineThread([native, work = std::move(work)] { guard(native, work); });
}

void KWJniCallback::logThrown(const char* native, const char* what) noexcept {
  try {
    KWLog::log("\n LOG: native %s stopped by an exception: %s", native, what != nullptr ? what : "(not a std::exception)");
  } catch (...) {
  }
}
