// The operating system as the game sees it: clocks, random numbers, sleeping and the Android log.
// Every read of time or randomness and every log line goes through here, so tests can set the
// clock exactly, seed the generators and read the log.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace os {

// ---- clocks ----
int64_t nowSeconds();       // wall clock, seconds since the epoch (time())
int64_t nowMillis();        // wall clock, milliseconds since the epoch
int64_t nowMicros();        // wall clock, microseconds since the epoch (gettimeofday())
int64_t monotonicMillis();  // monotonic clock; in manual mode it follows the manual clock
int64_t processorClock();   // processor time in clock() ticks (CLOCKS_PER_SEC a second)

// Blocks for ms milliseconds of this clock: real time, or until a test advances the manual clock.
void sleepMillis(int64_t ms);
// Blocks until the wall clock reaches deadlineMs or stop() turns true; stop is checked whenever
// notifyWaiters() is called or the manual clock moves. Returns true when the deadline was reached.
bool sleepUntilMillis(int64_t deadlineMs, const std::function<bool()>& stop);
void notifyWaiters();

// ---- random numbers (the C library's generators, seeded the same way) ----
constexpr int kRandMax = 2147483647;
int rand();                  // 0 .. kRandMax
void srand(unsigned seed);
long lrand48();              // 0 .. 2^31 - 1
void srand48(long seed);

// ---- the Android log ----
enum LogPriority { kLogVerbose = 2, kLogDebug = 3, kLogInfo = 4, kLogWarn = 5, kLogError = 6 };
struct LogLine {
  int priority;
  std::string tag;
  std::string text;
};
int logPrint(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
int logVPrint(int priority, const char* tag, const char* format, va_list args);
int logWrite(int priority, const char* tag, const char* text);
// The priority's letter as the log shows it ('D', 'I', ...; '?' for an unknown one).
char logPriorityLetter(int priority);

// Where the lines go outside a test's capture: stderr, as "P/tag: text", unless a sink is set
// (the desktop host's device log). The sink is called for every line, from the thread that wrote
// it, one line at a time; it must not write to the log itself. An empty sink restores stderr.
using LogSink = std::function<void(const LogLine&)>;
void setLogSink(LogSink sink);


// ---- test mode ----
namespace testing {
// The manual clock: time stands still until a test sets or advances it.
void useManualClock(int64_t startMillis);
void useRealClock();
bool manualClock();
void setTimeMillis(int64_t millis);
void advanceMillis(int64_t millis);

// Log lines go to a buffer the test reads, and to stderr when echo is on.
void captureLog(bool echoToStderr = false);
void releaseLog();  // back to stderr only
std::vector<LogLine> logLines();
std::string logText();  // every captured line's text, one per line
bool logContains(const std::string& fragment);
void clearLog();

// Back to the real clock, seeds 1 and the uncaptured log.
void reset();
}  // namespace testing

}  // namespace os
