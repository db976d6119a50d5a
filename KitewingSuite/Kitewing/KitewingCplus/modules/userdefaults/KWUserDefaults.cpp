// KWUserDefaults: loading the settings file, the typed accessors over the values map, and the
// worker that writes the map two seconds after a persist request.
#include "KWUserDefaults.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/os/os.h"

namespace {

const char* const kFileName = "udefault.png";
const char* const kTempSuffix = ".tmp";
const char* const kSetAsideSuffix = ".corrupt";
// Milliseconds, the unit of os::nowMillis(), to which persist() adds this value to get the
// deadline of a write.
const int64_t kPersistDelayMillis = 2000;

std::mutex sInstanceMutex;
KWUserDefaults* sInstance = nullptr;

// The store only reads documents whose top level is an object.
bool holdsObject(const std::string& text) {
  // Only the first character above a space decides: "\n {" gives true, " [1]" gives false, and a
  // text of blanks alone gives false. The cast keeps bytes from 0x80 up from counting as negative,
  // and so as blanks, where char is signed.
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') continue;
    return c == '{';
  }
  return false;
}

}  // namespace

KWUserDefaults* KWUserDefaults::sharedInstance() {
  // The lock covers both the test and the creation, so two threads that come first together still
  // get one store. The constructor reads the file while the lock is held.
  std::lock_guard<std::mutex> lock(sInstanceMutex);
  if (sInstance == nullptr) sInstance = new KWUserDefaults();
  return sInstance;
}

void KWUserDefaults::purgeSharedInstance() {
  KWUserDefaults* store;
  {
    // The pointer is taken out under the lock but released outside it. The destructor joins the
    // worker, which may still have a file to write, and other threads should not wait on
    // sInstanceMutex for that long.
    std::lock_guard<std::mutex> lock(sInstanceMutex);
    store = sInstance;
    sInstance = nullptr;
  }
  if (store != nullptr) store->release();
}

KWUserDefaults::KWUserDefaults() : values_(nullptr) { load(); }

KWUserDefaults::~KWUserDefaults() {
  // The worker must be joined first: it serialises values_ and would read a released map
  // otherwise.
  stopWorker();
  values_->release();
}

std::string KWUserDefaults::getPersistedPath() const { return KWFileUtil::getDocumentDirectoryPath() + kFileName; }

void KWUserDefaults::load() {
  KWLog::log("\n LOG: ");
  const std::string path = getPersistedPath();
  const std::string text = KWFileUtil::getStringFromFile(path);
  // An empty text is not treated as damage: it skips the parser and the set-aside step and leads
  // to an empty map.
  KWMap* map = text.empty() ? nullptr : KWJsonUtil::createKWMapFromString(text);
  // A text that parses may still have something other than an object at the top level, for example
  // a list, so the first character is checked as well. In that case the parsed map is released
  // before the pointer is cleared.
  if (!text.empty() && (map == nullptr || !holdsObject(text))) {
    // Keep an unreadable file aside rather than let the first write replace it.
    if (map != nullptr) map->release();
    map = nullptr;
    const std::string aside = path + kSetAsideSuffix;
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      KWLog::log("\n LOG: KWUserDefaults: unreadable settings file kept as %s", aside.c_str());
    } else {
      KWLog::log("\n LOG: KWUserDefaults: unreadable settings file %s could not be kept aside", path.c_str());
    }
  }
  values_ = map != nullptr ? map : new KWMap();
  writePending_ = false;
}

// Takes over the reference of a freshly created value. The map holds its own reference once the
// value is set, so the release here drops only the one from new; without it every set would leak
// an object.
void KWUserDefaults::storeValue(const std::string& key, KWObject* value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    values_->setKeyValue(key, value);
  }
  value->release();
}

void KWUserDefaults::setKeyValue(const std::string& key, int value) { storeValue(key, new KWInt(value)); }
void KWUserDefaults::setKeyValue(const std::string& key, unsigned int value) { storeValue(key, new KWIntU(value)); }
// Where long has 64 bits only the low 32 are kept, so 4294967297 is stored as 1.
void KWUserDefaults::setKeyValue(const std::string& key, long value) { storeValue(key, new KWLong(static_cast<int32_t>(value))); }
void KWUserDefaults::setKeyValue(const std::string& key, float value) { storeValue(key, new KWFloat(value)); }
void KWUserDefaults::setKeyValue(const std::string& key, double value) { storeValue(key, new KWDouble(value)); }
void KWUserDefaults::setKeyValue(const std::string& key, const std::string& value) {
  storeValue(key, new KWString(value));
}
void KWUserDefaults::setKeyValue(const std::string& key, const char* value) {
  // The explicit std::string selects the string overload. Passing the bare pointer on would call
  // this same overload again without end. A null text is stored as an empty one.
  setKeyValue(key, std::string(value == nullptr ? "" : value));
}

void KWUserDefaults::setKeyValue(const std::string& key, KWMap* value) {
  // A null container leaves the older value under the key as it was; it does not remove it.
  if (value == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // No release follows here, unlike in storeValue(): the caller's reference remains the caller's
  // to give up.
  values_->setKeyValue(key, value);
}

void KWUserDefaults::setKeyValue(const std::string& key, KWArray* value) {
  if (value == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  values_->setKeyValue(key, value);
}

std::string KWUserDefaults::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getStringValueForKey(key, defaultValue);
}

int KWUserDefaults::getIntForKey(const std::string& key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getIntValueForKey(key, defaultValue);
}

unsigned int KWUserDefaults::getUIntForKey(const std::string& key, unsigned int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getUIntValueForKey(key, defaultValue);
}

int32_t KWUserDefaults::getLongForKey(const std::string& key, int32_t defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getLongValueForKey(key, defaultValue);
}

float KWUserDefaults::getFloatForKey(const std::string& key, float defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getFloatValueForKey(key, defaultValue);
}

double KWUserDefaults::getDoubleForKey(const std::string& key, double defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_->getDoubleValueForKey(key, defaultValue);
}

const KWMap* KWUserDefaults::getMapForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  KWObject* value = values_->getValueForKey(key);
  // The class id is checked before the cast, as static_cast would accept any kind of value. No
  // reference is added, so the pointer is good only while the map keeps the value.
  return value != nullptr && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

const KWArray* KWUserDefaults::getArrayForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  KWObject* value = values_->getValueForKey(key);
  return value != nullptr && value->getCID() == kKWClassIdArray ? static_cast<KWArray*>(value) : nullptr;
}

void KWUserDefaults::persist() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A waiting write takes its snapshot after its delay, so it will hold this change too.
  if (writePending_) return;
  // A request at 10000 sets the deadline to 12000; another at 11500 returns above and is covered
  // by the same write. The path and folder are fixed now, so the worker uses those of this
  // request.
  writePending_ = true;
  deadlineMillis_ = os::nowMillis() + kPersistDelayMillis;
  pendingPath_ = getPersistedPath();
  pendingWritableFolder_ = KWFileUtil::getExternalWriteablePath();
  // The thread starts with the first request and is then reused. It blocks on mutex_ until this
  // method returns, then finds writePending_ already set, so the request cannot be missed.
  if (!worker_.joinable()) worker_ = std::thread(&KWUserDefaults::persistTask, this);
  changed_.notify_all();
}

bool KWUserDefaults::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A waiting write is hurried on, while one in progress is only waited for. The loop sets hurry_
  // again on each pass because persistTask() clears it after a snapshot, and another persist() may
  // have come in meanwhile.
  while (writePending_ || writing_) {
    if (writePending_) {
      hurry_ = true;
      os::notifyWaiters();
    }
    changed_.wait(lock);
  }
  // The flag starts as true, so a flush before any write reports success.
  return lastWriteOk_;
}

void KWUserDefaults::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !writePending_ && !writing_; });
}

void KWUserDefaults::persistTask() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // A stop request ends the loop only when nothing is pending, so a change already asked for is
    // still written at shutdown.
    changed_.wait(lock, [this] { return writePending_ || stopping_; });
    if (!writePending_) return;
    const int64_t deadline = deadlineMillis_;
    lock.unlock();
    // The sleep runs without mutex_, so setters and getters go on working during the delay. The
    // deadline was copied under the lock for this reason, and hurry_ is atomic because it is read
    // here without that lock.
    os::sleepUntilMillis(deadline, [this] { return hurry_.load(); });
    lock.lock();
    // The map is turned into text under the lock, so no setter can change it halfway. The slow
    // file work then needs only the copies.
    const std::string text = KWJsonUtil::getStringFromMap(values_);
    const std::string path = pendingPath_;
    const std::string writableFolder = pendingWritableFolder_;
    // Both flags change in one locked step, so flush() never sees an idle worker between snapshot
    // and write. A persist() during the write finds writePending_ false and queues another one.
    writePending_ = false;
    writing_ = true;
    // During a stop hurry_ stays set, so a further pending write skips its delay too.
    if (!stopping_) hurry_ = false;
    lock.unlock();
    const bool written = writeSnapshot(text, path, writableFolder);
    lock.lock();
    lastWriteOk_ = written;
    writing_ = false;
    changed_.notify_all();
  }
}

// The text goes to a temporary file that then replaces the settings file in one rename, so a
// crash mid-write leaves the earlier file whole.
bool KWUserDefaults::writeSnapshot(const std::string& text, const std::string& path,
                                   const std::string& writableFolder) {
  std::lock_guard<std::mutex> lock(fileMutex_);
  // The temporary file lies in the same folder as the settings file, which keeps the rename within
  // one file system.
  const std::string temp = path + kTempSuffix;
  // The first write may come before anything else made the documents folder. Without a writable
  // folder from the Java side the path is relative, and no folder is made where the process runs;
  // a writable folder that is gone by now is not made again.
  if (!writableFolder.empty()) {
    // The error_code overloads report failure without throwing; an exception leaving the worker
    // thread would end the process. A folder that could not be made shows up as a failed write
    // below.
    std::error_code ignored;
    if (!std::filesystem::is_directory(writableFolder, ignored)) {
      KWLog::log("\n LOG: KWUserDefaults: the folder of %s is gone", path.c_str());
      return false;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  }
  if (!KWFileUtil::writeStringToFile(text, temp)) {
    KWLog::log("\n LOG: KWUserDefaults: could not write %s", temp.c_str());
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    KWLog::log("\n LOG: KWUserDefaults: could not replace %s", path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void KWUserDefaults::stopWorker() {
  {
    // The flags are set under mutex_ so the worker cannot miss them between testing its condition
    // and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    hurry_ = true;
    changed_.notify_all();
  }
  // The worker may be waiting on changed_ or in the timed sleep, so both are woken. The join runs
  // without mutex_, which the worker needs to finish; without any persist() there is no thread to
  // join.
  os::notifyWaiters();
  if (worker_.joinable()) worker_.join();
}
