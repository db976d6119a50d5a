/*
 * Copies each log line to a file and, when echoing, to stderr, while keeping two records in
 * memory. Unread lines form a bounded queue that a search consumes; lines about missing pictures
 * and texts stay in a list read by index. One mutex guards the file and both records.
 */
#include "DeviceLog.h"

DeviceLog::~DeviceLog() { close(); }

bool DeviceLog::open(const std::string& path, bool echo) {
  close();
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = file;
    echo_ = echo;
    unread_.clear();
    missing_.clear();
  }
  os::setLogSink([this](const os::LogLine& line) { write(line); });
  return true;
}

void DeviceLog::close() {
  // The sink holds this object's pointer, so it has to go before the object does.
  os::setLogSink(nullptr);
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void DeviceLog::write(const os::LogLine& line) {
  const char letter = os::logPriorityLetter(line.priority);
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) {
    std::fprintf(file_, "%c/%s: %s\n", letter, line.tag.c_str(), line.text.c_str());
    std::fflush(file_);
  }
  if (echo_) std::fprintf(stderr, "%c/%s: %s\n", letter, line.tag.c_str(), line.text.c_str());
  if (line.text.find("missing picture \"") != std::string::npos || line.text.find("no text for \"") != std::string::npos)
    missing_.push_back(line.text);
  unread_.push_back(line.text);
  if (unread_.size() > kKeptLines) unread_.pop_front();
}

bool DeviceLog::find(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = unread_.begin(); it != unread_.end(); ++it) {
    if (it->find(text) == std::string::npos) continue;
    // Lines before the match go too: with A, B, C unread, finding B leaves only C, and A can no
    // longer be found.
    unread_.erase(unread_.begin(), it + 1);
    return true;
  }
  return false;
}

std::vector<std::string> DeviceLog::missingLines(size_t index, size_t* next) {
  std::lock_guard<std::mutex> lock(mutex_);
  *next = missing_.size();
  if (index >= missing_.size()) return {};
  return std::vector<std::string>(missing_.begin() + static_cast<std::ptrdiff_t>(index), missing_.end());
}
