/*
 * Turns the command line into the option fields in one pass from left to right, with numbers
 * checked by two helpers. The first bad argument stops the pass with a message on stderr, leaving
 * the fields set so far as they are. Rules between options are checked after the pass, so the
 * order of options is free.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char HostOptions::kUsage[] =
    "usage: farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]\n"
    "                [--play SCRIPT] [--fast] [--clock FILE] [--seed N] [--log FILE] [--verbose]\n";

namespace {

// A number of seconds above 0; false, with a line on stderr, otherwise.
bool readSeconds(const char* option, const char* text, double* seconds) {
  char* end = nullptr;
  *seconds = std::strtod(text, &end);
  // The whole argument must be used up, so "5s" fails; strtod also accepts "inf" and "nan", which
  // isfinite refuses.
  if (end != text && *end == '\0' && std::isfinite(*seconds) && *seconds > 0) return true;
  std::fprintf(stderr, "farmhost: %s needs a number of seconds above 0\n", option);
  return false;
}

// A whole number that fits the generators' 32-bit seed; false, with a line on stderr, otherwise.
bool readSeed(const char* text, long* seed) {
  char* end = nullptr;
  // strtoll reports overflow only through errno, which a success does not clear, so an old value
  // must not remain.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (end != text && *end == '\0' && errno == 0 && value >= 0 && value <= 0xFFFFFFFFLL) {
    *seed = static_cast<long>(value);
    return true;
  }
  std::fprintf(stderr, "farmhost: --seed needs a whole number from 0 to 4294967295\n");
  return false;
}

}  // namespace

bool HostOptions::parse(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    // A valued option in last place, such as a closing "--seed", matches no branch below and ends
    // at the usage text.
    const bool valued = i + 1 < argc;
    if (std::strcmp(option, "--fast") == 0) {
      fast = true;
    } else if (std::strcmp(option, "--seed") == 0 && valued) {
      // The value is taken as it stands, even one that looks like an option: "--log --fast" names
      // a file "--fast" and leaves fast mode off.
      if (!readSeed(argv[++i], &seed)) return false;
      seeded = true;
    } else if (std::strcmp(option, "--verbose") == 0) {
      verbose = true;
    } else if (std::strcmp(option, "--settings") == 0 && valued) {
      settings = argv[++i];
    } else if (std::strcmp(option, "--seconds") == 0 && valued) {
      if (!readSeconds(option, argv[++i], &seconds)) return false;
    } else if (std::strcmp(option, "--snapshot") == 0 && valued) {
      snapshot = argv[++i];
    } else if (std::strcmp(option, "--snapshot-every") == 0 && valued) {
      if (!readSeconds(option, argv[++i], &snapshotEvery)) return false;
    } else if (std::strcmp(option, "--play") == 0 && valued) {
      play = argv[++i];
    } else if (std::strcmp(option, "--log") == 0 && valued) {
      log = argv[++i];
    } else if (std::strcmp(option, "--clock") == 0 && valued) {
      clock = argv[++i];
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return false;
    }
  }
  // Only the manual clock of fast mode can follow a shared one.
  if (!clock.empty() && !fast) {
    std::fprintf(stderr, "farmhost: --clock needs --fast\n");
    return false;
  }
  return true;
}
