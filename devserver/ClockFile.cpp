/*
 * Turns a clock file into the callback that gives the server its time: the callback owns the
 * opened clock and the last second it returned, so both outlive this function, and a failed read
 * repeats that second.
 */
#include "ClockFile.h"

#include <algorithm>
#include <memory>

#include "ServerLog.h"
#include "platform/os/SharedClock.h"
#include "platform/os/os.h"

namespace devserver {

bool clockFromFile(const std::string& path, ServerLog* log, DevServer::Clock* clock, std::string* error) {
  struct State {
    explicit State(const std::string& file) : shared(file) {}
    os::SharedClock shared;
    int64_t lastSeconds = 0;
    bool unreadable = false;
  };
  auto state = std::make_shared<State>(path);
  int64_t millis = 0;
  if (!state->shared.start(os::nowMillis(), &millis, error)) return false;
  state->lastSeconds = millis / 1000;
  // The server calls its clock under its own lock, one call at a time.
  *clock = [state, log] {
    int64_t now = 0;
    std::string why;
    if (!state->shared.read(&now, &why)) {
      if (!state->unreadable) log->line("the clock stays at %lld: %s", static_cast<long long>(state->lastSeconds), why.c_str());
      state->unreadable = true;
      return state->lastSeconds;
    }
    state->unreadable = false;
    // Whole seconds by integer division, 12999 ms being 12 s; the maximum holds the time when the
    // file moves back.
    state->lastSeconds = std::max(state->lastSeconds, now / 1000);
    return state->lastSeconds;
  };
  return true;
}

}  // namespace devserver
