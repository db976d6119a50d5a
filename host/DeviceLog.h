// The device log of the desktop host: every log line of the game and the engine, as the terminal
// would show it ("P/tag: text"), goes to a file instead, and to stderr as well when echoing. It
// keeps the lines a script has not yet waited for, so a wait can find a line written before it
// began (by the frame of a tap, say).
#pragma once

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os/os.h"

class DeviceLog {
 public:
  static constexpr size_t kKeptLines = 50000;  // the oldest unread lines go first beyond this

  DeviceLog() = default;
  ~DeviceLog();
  DeviceLog(const DeviceLog&) = delete;
  DeviceLog& operator=(const DeviceLog&) = delete;

  // Opens (empties) the file and takes every log line from now on; false when it cannot be
  // written.
  bool open(const std::string& path, bool echo);
  // Gives the log back to stderr and closes the file.
  void close();

  // True when a line since the last line found contains the text; that line is then found, and
  // the next search starts after it.
  bool find(const std::string& text);
  // The lines of missing pictures and texts ('missing picture "NAME"', 'no text for "KEY"') from
  // the index-th on, in the order written; *next gets the index after the last.
  std::vector<std::string> missingLines(size_t index, size_t* next);

 private:
  void write(const os::LogLine& line);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool echo_ = false;
  std::deque<std::string> unread_;
  std::vector<std::string> missing_;
};
