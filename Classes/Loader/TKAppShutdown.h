// The end of the app's run, taken by every way the process ends (the desktop host runs it before
// main returns): what is still running stops, and the pending settings are written and their
// worker joined while every path and object they use is still alive.
#pragma once

class TKAppShutdown {
 public:
  TKAppShutdown() = delete;
  static void run();
};
