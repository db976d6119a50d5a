// The desktop host's command line.
//   farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]
//            [--play SCRIPT] [--fast] [--clock FILE] [--seed N] [--log FILE] [--verbose]
#pragma once

#include <string>

struct HostOptions {
  static const char kUsage[];

  std::string settings;
  double seconds = 20;  // the time limit; with a script, of the start only
  std::string snapshot;
  double snapshotEvery = 0;
  std::string play;  // the script to play once the farm stands
  bool fast = false;  // frames of 1/60 s on the manual clock, without sleeping
  std::string clock;  // with --fast: the clock file the game clock starts from and moves (os::SharedClock)
  bool seeded = false;  // --seed given: both random generators start from seed
  long seed = 0;
  std::string log;  // the device log's file; empty for the writable folder's "device.log"
  bool verbose = false;  // the device log on stderr too

  // False, having said why on stderr, for an unknown option or a bad value.
  bool parse(int argc, char** argv);
};
