// What every fuzz target shares: one set-up per process (manual clock, a log kept in memory, the
// scripted Java side with the desktop's files and digests, a temporary folder as the writable
// path of the library and of the engine, the test build configuration) and the clean-up after
// each input, so that memory and recorded calls do not pile up over millions of runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace fuzzenv {

// Idempotent; every target calls it first.
void setUp();
// The process's own folder, ending with "/"; removed at exit.
const std::string& folder();
// Drains the engine's autorelease pool, forgets log lines and recorded Java calls and drains the engine-thread queue.
void endInput();

// The running scene of a booted director (a small frame over the game's 960 x 640 design size,
// the game's layout loaders registered); made at the first call.
engine::Scene* stage();
// Draws the running scene once in software, as a frame of the screen.
void drawFrame();

// Writes the bytes to the file (replacing it); false when it cannot be written.
bool writeFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzzenv

// A property every input must keep: prints what broke and aborts, which the fuzzer reports as a
// crash with the input that caused it.
#define FUZZ_CHECK(condition, what)                                              \
  do {                                                                           \
    if (!(condition)) fuzzenv::fail(__FILE__, __LINE__, #condition, (what));     \
  } while (0)

namespace fuzzenv {
[[noreturn]] void fail(const char* file, int line, const char* condition, const std::string& what);
}  // namespace fuzzenv
