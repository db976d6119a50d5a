// Host play scripts: any text read as a script; a script that reads must hold only steps of the
// forms it names, each with its numbers in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "host/HostScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  HostScript script;
  std::string error;
  if (script.parse(std::string(reinterpret_cast<const char*>(data), size), &error)) {
    for (const ScriptStep& step : script.steps()) {
      for (double n : step.numbers)
        if (!(n >= 0 && n <= HostScript::kLongestSeconds)) std::abort();
      if (step.kind == ScriptStep::kUntil && step.text.empty()) std::abort();
    }
  } else if (error.rfind("line ", 0) != 0 || !script.steps().empty()) {
    std::abort();
  }
  fuzzenv::endInput();
  return 0;
}
