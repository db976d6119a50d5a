// The server clock taken from a clock file (os::SharedClock) that fast hosts and a test harness
// move: the server's "now" is the file's time in whole seconds, read at every use, and it never
// goes back. The signed protocol's five-minute rule holds against this clock as against the real
// one.
#pragma once

#include <string>

#include "DevServer.h"

namespace devserver {

class ServerLog;

// The clock of the file; a missing file is created at the real time. False, with why, when the
// file holds no time. While the file cannot be read the clock keeps its last time (logged once).
bool clockFromFile(const std::string& path, ServerLog* log, DevServer::Clock* clock, std::string* error);

}  // namespace devserver
