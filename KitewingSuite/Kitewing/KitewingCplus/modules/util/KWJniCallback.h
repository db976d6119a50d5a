// The boundary of every exported native. Java calls them on its own threads: a native reads its
// arguments into plain values there and hands its work to the engine thread (the engine's queue,
// drained at the start of the next frame) before any system object is touched. Nothing a native
// runs may throw into Java: whatever is thrown is caught and logged with the native's name.
#pragma once

#include <exception>
#include <functional>
#include <utility>

class KWJniCallback {
 public:
  // Runs body now, on the calling thread.
  template <class Body>
  static void guard(const char* native, Body&& body) noexcept {
    try {
      body();
    } catch (const std::exception& e) {
      logThrown(native, e.what());
    } catch (...) {
      logThrown(native, nullptr);
    }
  }

  // Queues work for the engine thread, where it runs under the same guard. The work must hold
  // only plain copies of what Java passed.
  template <class Work>
  static void toEngineThread(const char* native, Work&& work) noexcept {
    guard(native, [&] { post(native, std::function<void()>(std::forward<Work>(work))); });
  }

  KWJniCallback() = delete;

 private:
  static void post(const char* native, std::function<void()> work);
  static void logThrown(const char* native, const char* what) noexcept;
};
