// The outcome of every call of the SQLite wrapper: a code and, for SQL errors, SQLite's text.
#pragma once

#include <cstdint>
#include <string>

enum kKWSqliteStatusCode : int32_t {
  kKWSqliteStatusNotSet = 0,
  kKWSqliteStatusOK = 1,
  kKWSqliteStatusFileMissing = 3,
  kKWSqliteStatusOpenFailed = 4,
  kKWSqliteStatusSQLError = 5,      // message holds SQLite's error text
  kKWSqliteStatusEmptyQuery = 6,
  kKWSqliteStatusSelectStopped = 8,  // the select template gave up (manager's own status only)
};

// A plain value. Only an SQL error writes the message, so an OK status may still carry the
// text of an earlier failure.
class KWSqliteStatus {
 public:
  int32_t code = kKWSqliteStatusNotSet;
  std::string message;

  bool isOK() const { return code == kKWSqliteStatusOK; }
};
