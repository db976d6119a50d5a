// KWUserDefaults: the persistent key-value store of device settings. Values live in one KWMap;
// persist() asks a worker thread to write the whole map as JSON two seconds later, so a burst of
// changes costs one write. The file is replaced through a temporary file and a rename; the write
// makes the documents folder when it is missing. A write goes to the documents folder of the
// persist() that asked for it, even when the writable folder changes before it runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWArray;
class KWMap;

class KWUserDefaults : public KWObject {
 public:
  static KWUserDefaults* sharedInstance();
  // Writes what is pending, joins the worker and frees the store; the next sharedInstance()
  // reads the file again. Called when the game shuts down or restarts.
  static void purgeSharedInstance();

  // The documents folder followed by "udefault.png" (the file holds JSON text).
  std::string getPersistedPath() const;

  // Each setter replaces any older value under the key. The containers belong to the store
  // from then on (it retains them) and are not changed by the caller afterwards.
  void setKeyValue(const std::string& key, int value);
  void setKeyValue(const std::string& key, unsigned int value);
  void setKeyValue(const std::string& key, long value);  // a KWLong: 32 bits, as on the device
  void setKeyValue(const std::string& key, float value);
  void setKeyValue(const std::string& key, double value);
  void setKeyValue(const std::string& key, const std::string& value);
  void setKeyValue(const std::string& key, const char* value);
  void setKeyValue(const std::string& key, KWMap* value);
  void setKeyValue(const std::string& key, KWArray* value);

  std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
  int getIntForKey(const std::string& key, int defaultValue) const;
  unsigned int getUIntForKey(const std::string& key, unsigned int defaultValue) const;
  int32_t getLongForKey(const std::string& key, int32_t defaultValue) const;
  float getFloatForKey(const std::string& key, float defaultValue) const;
  double getDoubleForKey(const std::string& key, double defaultValue) const;
  // Lent, and only read: the worker may be serialising it. Null when the key is absent or holds
  // another kind of value.
  const KWMap* getMapForKey(const std::string& key) const;
  const KWArray* getArrayForKey(const std::string& key) const;

  // Asks for the values to be written two seconds from now; later calls before that write
  // takes its snapshot join it.
  void persist();
  // Writes a pending change now and returns once the write is over: true when the last write
  // reached the disk (also when nothing was waiting and the last write did), false when it failed.
  bool flush();
  // Returns once no write is waiting or in progress (the clock must reach a pending deadline).
  void waitUntilIdle();

 private:
  KWUserDefaults();
  ~KWUserDefaults() override;

  void load();
  void storeValue(const std::string& key, KWObject* value);
  void persistTask();
  bool writeSnapshot(const std::string& text, const std::string& path, const std::string& writableFolder);
  void stopWorker();

  // Everything below is read and written only under mutex_ (hurry_ aside).
  KWMap* values_;
  bool writePending_ = false;
  bool writing_ = false;
  bool lastWriteOk_ = true;
  bool stopping_ = false;
  std::atomic<bool> hurry_{false};  // wakes the worker before its deadline (read under the clock's lock)
  int64_t deadlineMillis_ = 0;
  std::string pendingPath_;  // where the waiting write goes
  std::string pendingWritableFolder_;  // the Java side's writable folder when it was asked for
  mutable std::mutex mutex_;  // guards the values and the worker's flags
  std::mutex fileMutex_;  // held only around a file write
  std::condition_variable changed_;
  std::thread worker_;
};
