// Real and manual clocks, the C library's random generators and the log buffer behind os.h.
#include "platform/os/os.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace os {
namespace {

// Provides time, sleeping, pseudo-random numbers and logging, each backed by process-wide state
// that the testing functions can replace or reset. Time reads check gManual and then take either
// the system clocks or gManualMillis. Changes to the manual clock are made under gClockMutex and
// followed by notifyWaiters, which wakes sleepers to compare their deadline again. The generators
// and the log have mutexes of their own.
std::mutex gClockMutex;
std::condition_variable gClockMoved;
// Atomic because the time functions read these without gClockMutex. They could not take it:
// sleepUntilMillis calls nowMillis while holding it.
std::atomic<bool> gManual{false};
std::atomic<int64_t> gManualMillis{0};

int64_t realMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t realMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// POSIX 48-bit linear congruential generator, as drand48 and friends.
struct Rand48 {
  static constexpr uint64_t kUnseeded = (uint64_t{0x1234ABCD} << 16) | 0x330E;
  uint64_t state = kUnseeded;
  // Only the low 32 bits of the seed count, placed above a fixed 16-bit tail: seed 1 gives state
  // 0x1330E.
  void seed(long s) { state = ((static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330E); }
  long next() {
    // The product may wrap at 64 bits without harm, since the mask keeps only the low 48.
    state = (state * 0x5DEECE66DULL + 0xB) & ((uint64_t{1} << 48) - 1);
    // Dropping 17 of 48 bits leaves 31, so results run from 0 to 2^31 - 1 and fit the int that
    // rand returns.
    return static_cast<long>(state >> 17);
  }
};

std::mutex gRandMutex;
Rand48 gRand = [] { Rand48 r; r.seed(1); return r; }();  // rand()/srand(), as if srand(1)
Rand48 gRand48;  // lrand48()/srand48()

std::mutex gLogMutex;
bool gCapture = false;
bool gEcho = true;
std::vector<LogLine> gLines;
LogSink gSink;

}  // namespace

char logPriorityLetter(int priority) {
  switch (priority) {
    case kLogVerbose: return 'V';
    case kLogDebug: return 'D';
    case kLogInfo: return 'I';
    case kLogWarn: return 'W';
    case kLogError: return 'E';
    default: return '?';
  }
}

int64_t nowMillis() { return gManual ? gManualMillis.load() : realMillis(); }
int64_t nowSeconds() { return nowMillis() / 1000; }
int64_t nowMicros() { return gManual ? gManualMillis.load() * 1000 : realMicros(); }

int64_t monotonicMillis() {
  if (gManual) return gManualMillis.load();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t processorClock() {
  if (gManual) return gManualMillis.load() * (CLOCKS_PER_SEC / 1000);
  return static_cast<int64_t>(std::clock());
}

void sleepMillis(int64_t ms) {
  if (ms <= 0) return;
  if (!gManual) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // On the manual clock this blocks until another thread moves the time forward by ms; the stop
  // condition never fires.
  sleepUntilMillis(nowMillis() + ms, [] { return false; });
}

// Returns true once the deadline is reached and false when stop says so; stop is asked first and
// wins if both hold. It runs with gClockMutex held, so it must not call notifyWaiters or change
// the clock, which would deadlock.
bool sleepUntilMillis(int64_t deadlineMs, const std::function<bool()>& stop) {
  std::unique_lock<std::mutex> lock(gClockMutex);
  for (;;) {
    if (stop()) return false;
    int64_t now = nowMillis();
    if (now >= deadlineMs) return true;
    if (gManual) {
      // No timeout here, because manual time passes only when someone sets it, and that notifies.
      gClockMoved.wait(lock);
    } else {
      // A wake-up proves nothing by itself, so the loop checks again. With a deadline of 1500 and
      // now at 1200 it waits at most 300 ms.
      gClockMoved.wait_for(lock, std::chrono::milliseconds(deadlineMs - now));
    }
  }
}

void notifyWaiters() {
  // A waiter holds this mutex from its stop check until it is waiting, so a stop condition set
  // before this call cannot slip in between and be missed.
  std::lock_guard<std::mutex> lock(gClockMutex);
  gClockMoved.notify_all();
}

int rand() {
  std::lock_guard<std::mutex> lock(gRandMutex);
  return static_cast<int>(gRand.next());
}

void srand(unsigned seed) {
  std::lock_guard<std::mutex> lock(gRandMutex);
  gRand.seed(static_cast<long>(seed));
}

long lrand48() {
  std::lock_guard<std::mutex> lock(gRandMutex);
  return gRand48.next();
}

void srand48(long seed) {
  std::lock_guard<std::mutex> lock(gRandMutex);
  gRand48.seed(seed);
}

int logWrite(int priority, const char* tag, const char* text) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  const char* t = tag ? tag : "";
  const char* s = text ? text : "";
  if (gCapture) gLines.push_back({priority, t, s});
  // The sink runs under gLogMutex, so it must not log or call setLogSink itself. While one is set
  // nothing goes to stderr, even with echo on.
  if (gSink) gSink(LogLine{priority, t, s});
  else if (!gCapture || gEcho) std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), t, s);
  return static_cast<int>(std::char_traits<char>::length(s));
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gSink = std::move(sink);
}

int logVPrint(int priority, const char* tag, const char* format, va_list args) {
  if (!format) return logWrite(priority, tag, "");
  // Most lines fit on the stack and are formatted once.
  char small[512];
  va_list copy;
  va_copy(copy, args);
  // Formatting uses up a va_list, so the first pass works on a copy and args stays fresh for the
  // second.
  int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return logWrite(priority, tag, format);
  // needed leaves out the closing NUL: 511 characters still fit in the buffer, 512 take the longer
  // path.
  if (static_cast<size_t>(needed) < sizeof small) return logWrite(priority, tag, small);
  // The extra byte is room for the NUL that vsnprintf writes; the resize below removes it again.
  std::string text(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(needed));
  return logWrite(priority, tag, text.c_str());
}

int logPrint(int priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = logVPrint(priority, tag, format, args);
  va_end(args);
  return n;
}

namespace testing {

void useManualClock(int64_t startMillis) {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Set before the flag, so a reader that sees gManual turn true does not get the previous
    // manual time.
    gManualMillis = startMillis;
    gManual = true;
  }
  // Called after the block has released gClockMutex, because notifyWaiters locks it again.
  notifyWaiters();
}

void useRealClock() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Sleepers waiting without a timeout need the notify below to go on against real time.
    gManual = false;
  }
  notifyWaiters();
}

bool manualClock() { return gManual; }

void setTimeMillis(int64_t millis) {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gManualMillis = millis;
  }
  notifyWaiters();
}

void advanceMillis(int64_t millis) {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gManualMillis += millis;
  }
  notifyWaiters();
}

void captureLog(bool echoToStderr) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gCapture = true;
  gEcho = echoToStderr;
}

void releaseLog() {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gCapture = false;
  gEcho = true;
  // Captured lines are lost here, so read them before releasing.
  gLines.clear();
}

std::vector<LogLine> logLines() {
  std::lock_guard<std::mutex> lock(gLogMutex);
  return gLines;
}

std::string logText() {
  std::lock_guard<std::mutex> lock(gLogMutex);
  std::string all;
  for (const auto& line : gLines) {
    all += line.text;
    all += '\n';
  }
  return all;
}

// Tags and priorities are not part of the searched text; a fragment may span lines if it includes
// the newline.
bool logContains(const std::string& fragment) { return logText().find(fragment) != std::string::npos; }

void clearLog() {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gLines.clear();
}

void reset() {
  useRealClock();
  {
    std::lock_guard<std::mutex> lock(gRandMutex);
    gRand.seed(1);
    // Set directly because this starting state has a different tail from any that seed can
    // produce... no seed call is needed to restore it.
    gRand48.state = Rand48::kUnseeded;
  }
  setLogSink(nullptr);
  releaseLog();
}

}  // namespace testing
}  // namespace os
