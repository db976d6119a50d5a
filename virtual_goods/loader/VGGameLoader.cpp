// The loader's shared state and the server clock synchronisation.
#include "VGGameLoader.h"

#include "KWLog.h"
#include "KWMapI.h"
#include "KWUserDefaults.h"
#include "os/os.h"

namespace {

// User-default keys of the clock and of the last game-state post.
const char* const kKeyTimeOffset = "xrdif30fg";
const char* const kKeyServerTime = "gsg3f244f";
const char* const kKeyLocalTime = "2adfj234jl";
const char* const kKeyLastPostTime = "ca13sds";
const char* const kKeyLastUpdatedTime = "asd322";
const char* const kKeyLocalFileChecksum = "ca1asdd";

// Within this many seconds of the last synchronisation a small step back is not taken.
const int64_t kResyncWindowSeconds = 90;
const int64_t kLargestIgnoredStepBack = 180;

KWUserDefaults* defaults() { return KWUserDefaults::sharedInstance(); }

}  // namespace

VGGameLoader* VGGameLoader::sharedInstance() {
  static VGGameLoader* instance = new VGGameLoader();
  return instance;
}

VGGameLoader::~VGGameLoader() {
  if (m_liableStores != nullptr) m_liableStores->release();
}

void VGGameLoader::changeLanguage(kVGLangugaeCode code) {
  m_languageSuffix = VGUtil::getLanguageCode(code);
  m_languageCode = code;
}

void VGGameLoader::setLiableStores(KWMapI* stores) {
  if (stores != nullptr) stores->retain();
  if (m_liableStores != nullptr) m_liableStores->release();
  m_liableStores = stores;
}

bool VGGameLoader::isStoreLiable(int32_t storeId) const {
  return m_liableStores != nullptr && m_liableStores->getValueForKey(storeId) != nullptr;
}

int64_t VGGameLoader::getServerTime() {
  if (m_offsetKnown) return os::nowSeconds() + m_serverTimeOffset;
  int32_t lastOffset = defaults()->getLongForKey(kKeyTimeOffset, 0);
  if (!m_warnedUnknownOffset) {
    KWLog::log("\n WARNING: server time asked before the server clock was set; using the stored offset %d",
               lastOffset);
    m_warnedUnknownOffset = true;
  }
  return os::nowSeconds() + lastOffset;
}

int32_t VGGameLoader::calculateTimeDifferenceFromServer(int64_t serverTime) const {
  return static_cast<int32_t>(serverTime - os::nowSeconds());
}

// While the server reports no later time than the one stored and the last synchronisation is at
// most 90 s old, a step back of 180 s or less keeps the stored offset, so the clock never jumps back.
void VGGameLoader::setServerTimeDiff(int64_t serverTime) {
  KWUserDefaults* store = defaults();
  const int64_t now = os::nowSeconds();
  const int32_t offset = static_cast<int32_t>(serverTime - now);
  const int32_t storedServerTime = store->getLongForKey(kKeyServerTime, 0);
  const int32_t storedOffset = store->getLongForKey(kKeyTimeOffset, 0);
  const int32_t storedLocalTime = store->getLongForKey(kKeyLocalTime, 0);

  m_serverTimeOffset = offset;
  bool storeServerTime = true;
  if (storedServerTime != 0 && storedOffset != 0 && storedLocalTime != 0 && serverTime <= storedServerTime) {
    const int64_t elapsed = now - storedLocalTime;
    if (elapsed >= 1 && elapsed <= kResyncWindowSeconds) {
      storeServerTime = false;
      const int64_t stepBack = static_cast<int64_t>(storedOffset) - offset;
      if (stepBack > 0 && stepBack <= kLargestIgnoredStepBack) m_serverTimeOffset = storedOffset;
    }
  }
  if (storeServerTime) store->setKeyValue(kKeyServerTime, static_cast<long>(serverTime));
  store->setKeyValue(kKeyLocalTime, static_cast<long>(now));
  store->setKeyValue(kKeyTimeOffset, static_cast<long>(m_serverTimeOffset));
  store->persist();
  m_offsetKnown = true;
  m_warnedUnknownOffset = false;
}

void VGGameLoader::setLastGameStatePostTime(int32_t seconds) {
  defaults()->setKeyValue(kKeyLastPostTime, static_cast<long>(seconds));
}

int32_t VGGameLoader::getLastGameStatePostTime() const { return defaults()->getLongForKey(kKeyLastPostTime, 0); }

void VGGameLoader::setLastUpdatedTime(int32_t seconds) {
  defaults()->setKeyValue(kKeyLastUpdatedTime, static_cast<long>(seconds));
}

int32_t VGGameLoader::getLastUpdatedTime() const { return defaults()->getLongForKey(kKeyLastUpdatedTime, 0); }

void VGGameLoader::setChecksumForLocalFile(const std::string& digest) {
  defaults()->setKeyValue(kKeyLocalFileChecksum, digest);
}

std::string VGGameLoader::getChecksumForLocalFile() const {
  return defaults()->getStringForKey(kKeyLocalFileChecksum, "");
}

void VGGameLoader::resetGameLoader() {
  m_state = kVGGameLoaderState_None;
  m_socialUser = nullptr;
  m_serverTimeOffset = 0;
  m_offsetKnown = false;
  m_warnedUnknownOffset = false;
}
