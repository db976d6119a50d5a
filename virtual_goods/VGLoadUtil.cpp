// Names of URLs, stores and resources, URL encoding, the signed request headers, and the
// forwarders to VGGameLoader.
#include "VGLoadUtil.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWShort.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "services/social/SLCUser.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "VGUtil.h"

// Builds the names, paths, encoded text and request headers used for loading, with the language,
// user and server time read from the VGGameLoader singleton. A resource lookup goes from a shared
// cache to the downloaded copy, then to the packaged copy and last to a placeholder picture.
// shouldUpdateResource decides whether a resource has to be fetched and updateResourceVersion
// records the version obtained; both empty the cache, because files may have changed. Once the
// loader is past its config state, the headers also carry a checksum over their own printed values
// and the body.
SLCUser* VGLoadUtil::getSocialUser() { return VGGameLoader::sharedInstance()->getSocialUser(); }

VGConfigObject* VGLoadUtil::getConfigObj() { return VGGameLoader::sharedInstance()->getConfigObj(); }

VGConnectObject* VGLoadUtil::getConnectObj() { return VGGameLoader::sharedInstance()->getConnectObj(); }

std::string VGLoadUtil::getCurrLanguageCode() { return VGGameLoader::sharedInstance()->getCurrentLanguageCode(); }

int VGLoadUtil::getLangugeCodeNum() { return VGGameLoader::sharedInstance()->getLangugeCodeNum(); }

// The language code follows the name directly, so "title" with the code "en" becomes "titleen".
std::string VGLoadUtil::getLocalName(const std::string& name) { return name + getCurrLanguageCode(); }

bool VGLoadUtil::isUILeftAligned() { return VGUtil::isLanguageLeftAligned(getCurrLanguageCode()); }

// ---- server URLs ----

std::string VGLoadUtil::getSrvUrl(const std::string& path) {
  // The two parts are joined as they are, so any slash between them has to come from the server
  // URL or from path.
  return VGGameConfig::sharedInstance()->getGameServerURL() + path;
}

std::string VGLoadUtil::getLogSrvUrl(const std::string& path) {
  return VGGameConfig::sharedInstance()->getGameLogServerURL() + path;
}

// ---- catalogue stores ----

std::string VGLoadUtil::getStorePathForId(int storeId) {
  return VGUtil::getStoresPath() + KWUtil::intToString(storeId) + ".sqlite";
}

std::string VGLoadUtil::getStoreFileName(int storeId, int version) {
  // Without a user the type counts as 0, so store 7 in version 3 is named "7_3_0".
  SLCUser* user = getSocialUser();
  int userType = user ? user->getUserType() : 0;
  return KWUtil::intToString(storeId) + "_" + KWUtil::intToString(version) + "_" + KWUtil::intToString(userType);
}

// ---- resources of catalogue objects ----

namespace {

// The key is matched letter by letter, spelling included. Under another spelling the stored
// version would read as 0, and packs would be unpacked again for any app version above 0.
const char kAssetsCopiedForVersion[] = "AssestsCopiedForVersion";

// shouldUpdateResource reads and updateResourceVersion writes under this key, one per object and
// type: key "k" with type 2 gives "k_2".
std::string resourceVersionKey(VGObject* object, short type) {
  return object->getKey() + "_" + KWUtil::intToString(type);
}

// The downloaded copy of a file of the object, whether or not it exists.
std::string downloadedCopy(VGObject* object, const std::string& fileName) {
  return VGUtil::getResourcesPath() + object->getPath() + "/" + fileName;
}

// The app package's copy of a file, or empty when the package has none.
std::string bundledCopy(const std::string& name) {
  // A path alone is not taken as proof that the file is there, hence the check on disk.
  std::string path = KWFileUtil::getBundledPathWithFile(name);
  return !path.empty() && KWFileUtil::doFileExist(path) ? path : std::string();
}

// Unpacks a pack that comes with the app into the resources folder. Returns whether the
// resource still has to be downloaded, or -1 when the package holds no archive for it.
int seedPackFromPackage(VGObject* object, const std::string& checkPath, const std::string& fileName) {
  std::string target = VGUtil::getResourcesPath() + "/" + object->getPath() + checkPath;
  float seededFor = KWUserDefaults::sharedInstance()->getFloatForKey(kAssetsCopiedForVersion, 0);
  // An unpacked pack is kept until the app is newer than the recorded version: recorded 1.2 and
  // app 1.2 keep it, app 1.3 unpacks again.
  if (KWFileUtil::doFileExist(target) && !(KWUtil::getBundledVersion() > seededFor)) return 0;

  std::string archive = bundledCopy(object->getPath() + "/" + fileName);
  if (archive.empty()) return -1;
  if (KWZipUtil::unzipFileAtPath(archive, target, true)) {
    if (KWUtil::getDevicePlatform() != 1) KWFileUtil::deleteFileAtPath(archive);
    return 0;
  }
  // After a failed unpack the archive is deleted as well, and 1 sends the caller to the download.
  KWFileUtil::deleteFileAtPath(archive);
  return 1;
}

// The copies found, by the downloaded copy's path (the row's folder and the file): a farm asks
// for the same few pictures once per object. Forgotten whenever a row's resources may change.
class FoundCopies {
 public:
  // Created on first use and never deleted, so it can still be called while other static objects
  // are being destroyed.
  static FoundCopies& instance() {
    static FoundCopies* copies = new FoundCopies();
    return *copies;
  }
  // Copies the path out under the lock, so the caller's string stays valid if another thread
  // clears the map. On a miss *path is left as it was.
  bool find(const std::string& key, std::string* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = paths_.find(key);
    if (it == paths_.end()) return false;
    *path = it->second;
    return true;
  }
  void remember(const std::string& key, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_[key] = path;
  }
  // Clearing and counting happen under one lock, so no thread sees the new generation together
  // with old entries.
  void forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.clear();
    ++generation_;
  }
  uint64_t generation() {
    std::lock_guard<std::mutex> lock(mutex_);
    return generation_;
  }

 private:
  // Guards both the map and the generation.
  std::mutex mutex_;
  std::unordered_map<std::string, std::string> paths_;
  uint64_t generation_ = 1;
};

}  // namespace

void VGLoadUtil::forgetResourcePaths() { FoundCopies::instance().forget(); }

// A caller that keeps a path can keep this number with it and look the path up again once the
// number differs.
uint64_t VGLoadUtil::getResourcePathGeneration() { return FoundCopies::instance().generation(); }

std::string VGLoadUtil::getResourceSavePath(VGObject* object) {
  return VGUtil::getResourcesPath() + object->getPath();
}

// Drops the found flag, so the caller cannot tell the placeholder from a real copy.
std::string VGLoadUtil::getResourcePath(VGObject* object, const std::string& fileName) {
  bool found = false;
  return getResourcePath(object, fileName, &found);
}

std::string VGLoadUtil::getResourcePath(VGObject* object, const std::string& fileName, bool* found) {
  *found = false;
  if (object) {
    std::string downloaded = downloadedCopy(object, fileName);
    std::string path;
    *found = true;
    // A remembered path is returned without a look at the disk, so code that adds or removes
    // resource files must call forgetResourcePaths.
    if (FoundCopies::instance().find(downloaded, &path)) return path;
    if (KWFileUtil::doFileExist(downloaded)) path = downloaded;
    else path = bundledCopy(object->getPath() + "/" + fileName);
    // Only hits are remembered; a missing file is looked for again on the next call and is found
    // once it has arrived.
    if (!path.empty()) {
      FoundCopies::instance().remember(downloaded, path);
      return path;
    }
    *found = false;
  }
  // Reached for a null object too, with found left false.
  return KWFileUtil::getBundledPathWithFile("base.png");
}

bool VGLoadUtil::shouldUpdateResource(VGObject* object, short type, const std::string& fileName) {
  if (!object) return false;
  forgetResourcePaths();  // a pack may be unpacked or fetched anew
  std::string checkPath = object->getResourceCheckPath(type);
  if (!object->isResourceLocal(type)) {
    // A resource that was never recorded counts as version 0. With 3 stored, version 4 asks for an
    // update at once, while version 3 does so only if the file is gone.
    int stored = KWUserDefaults::sharedInstance()->getIntForKey(resourceVersionKey(object, type), 0);
    if (object->getResourceVersion(type) > stored) return true;
    return !KWFileUtil::doFileExist(downloadedCopy(object, checkPath));
  }
  if (checkPath.empty()) return false;
  // A copy in the app package is used in place, so nothing needs fetching.
  if (!bundledCopy(object->getPath() + "/" + checkPath).empty()) return false;
  if (type == 2) {
    int seeded = seedPackFromPackage(object, checkPath, fileName);
    // -1 means that the package has no archive, and the check for a downloaded copy below decides
    // instead.
    if (seeded >= 0) return seeded == 1;
  }
  return !KWFileUtil::doFileExist(downloadedCopy(object, checkPath));
}

// Belongs after the resource has been obtained: once the version is stored, shouldUpdateResource
// stops reporting it as outdated. The cache is emptied even for a null object.
void VGLoadUtil::updateResourceVersion(VGObject* object, short type) {
  forgetResourcePaths();
  if (!object) return;
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(resourceVersionKey(object, type), static_cast<int>(object->getResourceVersion(type)));
  defaults->persist();
}

// ---- URL encoding ----

std::string VGLoadUtil::char2hex(char c) {
  static const char kDigits[] = "0123456789abcdef";
  // char may be signed; without the cast a byte such as 0xe9 could give a negative index instead
  // of "e9".
  unsigned char byte = static_cast<unsigned char>(c);
  return std::string{kDigits[byte >> 4], kDigits[byte & 0x0f]};
}

namespace {

// Plain ASCII ranges do not depend on the locale, so bytes of multi-byte UTF-8 characters get
// escaped.
bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string percentEncode(const std::string& text, const char* kept) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // strchr also matches the terminating zero of kept, so a zero byte is excluded first and comes
    // out as "%00".
    if (isAsciiAlnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr(kept, c)))
      out += c;
    else
      out += "%" + VGLoadUtil::char2hex(c);
  }
  return out;
}

}  // namespace

// Keeps the characters that divide a path and query: "a/b?c=1" stays as it is, while
// encodeURLComponent turns it into "a%2fb%3fc%3d1". Both escape "%" itself, so text must be
// encoded just once.
std::string VGLoadUtil::encodeURL(const std::string& text) { return percentEncode(text, "~!*()'=/?&_"); }

std::string VGLoadUtil::encodeURLComponent(const std::string& text) { return percentEncode(text, "~!*()'_"); }

// The caller owns the new map, which is empty when params is null; entries with a null value or a
// null-class object are left out.
KWMap* VGLoadUtil::getFinalParamsN(KWMap* params) {
  KWMap* result = new KWMap();
  if (!params) return result;
  for (const auto& entry : *params)
    if (entry.second && entry.second->getCID() != kKWClassIdNull) result->setKeyValue(entry.first, entry.second);
  return result;
}

// ---- request headers ----

namespace {

// Returns the text of the boxed value itself, so that the checksum is computed over the same form
// as the value in the header, for instance for a float version.
template <typename Boxed, typename Value>
std::string putBoxed(KWMap* headers, const char* name, Value value) {
  KWRef<Boxed> boxed = KWMakeRef<Boxed>(value);
  headers->setKeyValue(name, boxed.get());
  return boxed->toStr();
}

}  // namespace

KWMap* VGLoadUtil::getHeaderParamsN(const std::string& body) {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  KWRef<KWMap> headers = KWMakeRef<KWMap>();
  std::string gameCode = config->getGameCode();
  putBoxed<KWString>(headers.get(), "X-ZAR-GAME-CODE", gameCode);
  std::string version = putBoxed<KWFloat>(headers.get(), "X-ZAR-GAME-VERSION", KWUtil::getBundledVersion());

  // Both stay empty without a user and then add nothing to the signed text.
  std::string userKey;
  std::string userType;
  if (SLCUser* user = getSocialUser()) {
    userKey = putBoxed<KWString>(headers.get(), "X-ZAR-USER-KEY", user->getUserKey());
    userType = putBoxed<KWShort>(headers.get(), "X-ZAR-USER-TYPE", static_cast<int16_t>(user->getUserType()));
  }
  int platformCode = KWUtil::getDevicePlatform();
  std::string platform = KWUtil::intToString(platformCode);
  // Up to and including the config state, requests go out without timestamp and checksum.
  if (VGGameLoader::sharedInstance()->getLoaderState() > kVGGameLoaderState_GetConfig) {
    // One read of the server clock serves the header and the checksum.
    std::string timestamp = putBoxed<KWLongLong>(headers.get(), "X-ZAR-TIMESTAMP",
                                                 static_cast<int64_t>(VGGameLoader::sharedInstance()->getServerTime()));
    // The parts are joined without separators, and their order is part of the signature: swapping
    // two of them changes the hash. The language code and game id are sent but not signed.
    std::string signedText = config->getRequestSalt() + gameCode + timestamp + version + userKey + userType +
                             platform + body;
    putBoxed<KWString>(headers.get(), "X-ZAR-CHECKSUM", KWUtil::getSHA256(signedText));
  }
  putBoxed<KWShort>(headers.get(), "X-ZAR-LANG-CODE", static_cast<int16_t>(getLangugeCodeNum()));
  putBoxed<KWInt>(headers.get(), "X-ZAR-DEVICE-PLATFORM", platformCode);
  putBoxed<KWInt>(headers.get(), "X-ZAR-GAME-ID", config->getGameId());
  // Hands the map over to the caller, who has to release it.
  return headers.release();
}
