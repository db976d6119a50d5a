// The start-up walk, the loader's shared state and the server clock synchronisation.
#include "VGGameLoader.h"

#include <cstdio>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/social/SLCUser.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/marketing/TKMarketingAPIManager.h"
#include "services/tessera/TesseraX.h"
#include "VGConfigHandler.h"
#include "VGConfigObject.h"
#include "VGConnectObject.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "VGGameLoaderDelegate.h"
#include "virtual_goods/VGLoadUtil.h"
#include "VGLoaderHooks.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"
#include "VGStoresHandler.h"
#include "platform/os/os.h"

namespace {

// User-default keys of the last game-state post.
const char* const kKeyLastPostTime = "ca13sds";
const char* const kKeyLastUpdatedTime = "asd322";
const char* const kKeyLocalFileChecksum = "ca1asdd";

KWUserDefaults* defaults() { return KWUserDefaults::sharedInstance(); }

// Without a hook the session id is 0, and the leftover post then carries 0 as its "session_id".
int32_t sessionId() {
  const auto& hook = VGLoaderHooks::shared().sessionId;
  return hook ? hook() : 0;
}

}  // namespace

namespace {
KWSharedSlot<VGGameLoader> sShared;
}  // namespace

VGGameLoader* VGGameLoader::sharedInstance() {
  return sShared.get([] { return new VGGameLoader(); });
}

void VGGameLoader::purgeSharedInstance() { sShared.purge(); }

// The handlers and requests were created with this loader as their delegate, so each is
// invalidated before its reference is dropped. The delegate and the social user are borrowed and
// are not released here.
VGGameLoader::~VGGameLoader() {
  if (m_storesHandler) {
    m_storesHandler->invalidate();
    m_storesHandler->release();
  }
  dropRequest(m_connectRequest);
  dropRequest(m_leftoverPostRequest);
  if (m_configHandler) {
    m_configHandler->invalidate();
    m_configHandler->release();
  }
  if (m_connectObject) m_connectObject->release();
  if (m_liableStores != nullptr) m_liableStores->release();
}

void VGGameLoader::changeLanguage(kVGLangugaeCode code) {
  m_languageSuffix = VGUtil::getLanguageCode(code);
  m_languageCode = code;
}

// Retain comes before release, so setting the map that is already held keeps it alive. Null is
// accepted and makes isStoreLiable false for every id.
void VGGameLoader::setLiableStores(KWMapI* stores) {
  if (stores != nullptr) stores->retain();
  if (m_liableStores != nullptr) m_liableStores->release();
  m_liableStores = stores;
}

bool VGGameLoader::isStoreLiable(int32_t storeId) const {
  return m_liableStores != nullptr && m_liableStores->getValueForKey(storeId) != nullptr;
}

int64_t VGGameLoader::getServerTime() { return m_clock.getServerTime(); }

// The time comes from the object behind getConfigObj, so setConfiguration must have run before;
// otherwise the clock keeps its values and only a log line is written.
void VGGameLoader::setServerTimeDiff() {
  VGConfigObject* config = getConfigObj();
  if (!config) {
    KWLog::log("\n LOG: server clock not synchronised: no configuration object");
    return;
  }
  m_clock.setServerTimeDiff(config->getTime());
}

int32_t VGGameLoader::calculateTimeDifferenceFromServer(int64_t serverTime) const {
  return m_clock.calculateTimeDifferenceFromServer(serverTime);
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

// Handlers and requests are invalidated before the state is cleared. Clearing m_configured lets
// configure run once more, and setConfiguration then releases the connect object and configuration
// handler that were kept here.
void VGGameLoader::resetGameLoader() {
  if (m_storesHandler) {
    m_storesHandler->invalidate();
    m_storesHandler->release();
    m_storesHandler = nullptr;
  }
  dropRequest(m_connectRequest);
  dropRequest(m_leftoverPostRequest);
  if (m_configHandler) m_configHandler->freeMe();
  m_configured = false;
  m_socialUser = nullptr;
  // With no delegate the step methods return at once and handleFailed records nothing, so the walk
  // stays still until startLoading supplies a delegate.
  m_delegate = nullptr;
  m_state = kVGGameLoaderState_None;
  m_failed = false;
  m_failureReported = false;
  m_clock.reset();
}

// ---- the start-up walk ----

namespace {

const char kLeftoverFile[] = "gamestate.json";
// The game core writes the new file here and stores its digest before renaming it into place.
const char kLeftoverTempFile[] = "gamestate.json.tmp";

// Whoever stores the checksum must compute it over the exact bytes of the file in this same way,
// or leftoverGameStateR rejects the file.
std::string saltedDigest(const std::string& bytes) {
  MD5 md5;
  return md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string text(const char* key) { return KWLocaleManager::sharedInstance()->getValueForKey(key); }

}  // namespace

// The pointer is taken by reference so that the member itself becomes null; a second call for the
// same member then does nothing.
void VGGameLoader::dropRequest(VGRequestHandler*& request) {
  if (!request) return;
  request->invalidate();
  request->release();
  request = nullptr;
}

// Takes over the caller's reference to the connect object without retaining it, while the liable
// stores are retained by setLiableStores. An earlier connect object and handler exist here when
// the loader was configured, reset and configured again.
void VGGameLoader::setConfiguration(kVGLangugaeCode language, VGConnectObject* connectObject,
                                    VGConfigObject* configObject, KWMapI* liableStores) {
  if (m_connectObject) m_connectObject->release();
  changeLanguage(language);
  m_connectObject = connectObject;
  if (m_configHandler) {
    m_configHandler->invalidate();
    m_configHandler->release();
  }
  m_configHandler = new VGConfigHandler(this);
  m_configHandler->setConfigObject(configObject);
  m_configured = true;
  setLiableStores(liableStores);
}

VGConfigObject* VGGameLoader::getConfigObj() const {
  return m_configHandler ? m_configHandler->getConfigObject() : nullptr;
}

// The delegate is stored before the check because handleFailed drops a failure when there is
// nobody to report it to.
bool VGGameLoader::loadGameConfiguraion(VGGameLoaderDelegate* delegate) {
  m_delegate = delegate;
  bool valid = VGGameConfig::sharedInstance()->isConfigurationValid();
  if (!valid) handleFailed(text("KG_L_CRITICAL"), kFailureBuildConfiguration);
  return valid;
}

void VGGameLoader::reportProgress(kVGGameLoaderState state) {
  if (m_delegate) m_delegate->gameLoaderProgress(this, state);
}

// Reports the first failure of an attempt and ignores later ones until startLoading or
// resetGameLoader clears m_failureReported. Without a delegate m_failed is not set either. The
// state is left alone, since startLoading uses it to pick the step to resume.
void VGGameLoader::handleFailed(const std::string& message, int code) {
  if (!m_delegate || m_failureReported) return;
  m_failed = true;
  // Both flags are set before the delegate is called. If it calls startLoading from inside
  // gameLoaderFailed, the retry gets past the m_failed check, and its clearing of
  // m_failureReported is not overwritten afterwards.
  m_failureReported = true;
  m_delegate->gameLoaderFailed(this, message, code);
}

// The state names the step to run again. After a failed configuration request it is 2, so the next
// call goes straight to startConfigRequest without a new login; once loaded, the call does
// nothing.
void VGGameLoader::startLoading(VGGameLoaderDelegate* delegate) {
  if (m_state == kVGGameLoaderState_Loaded) return;
  if (m_state != kVGGameLoaderState_None && !m_failed) return;  // a step is running
  m_delegate = delegate;
  // The first start moves to SocialConnect but reports state 0, so the delegate sees 0 as the
  // start of the login step and next hears 2 from startConfigRequest.
  if (m_state == kVGGameLoaderState_None) {
    m_state = kVGGameLoaderState_SocialConnect;
    reportProgress(kVGGameLoaderState_None);
  }
  m_failureReported = false;
  switch (m_state) {
    case kVGGameLoaderState_SocialConnect:
      startSocialLogin();
      break;
    case kVGGameLoaderState_GetConfig:
      startConfigRequest();
      break;
    case kVGGameLoaderState_DownloadStores:
      startStoreUpdate();
      break;
    case kVGGameLoaderState_ParseStores:
      // A failed parse or leftover post is not retried.
      KWUtil::quitGame();
      break;
    // A retry of the connect step goes through the leftover file check first, so a file that can
    // be posted is sent before the game state is fetched.
    case kVGGameLoaderState_Connect:
      postGameStateFromFile();
      break;
    default:
      break;
  }
}

// ---- step 1: social login ----

void VGGameLoader::startSocialLogin() {
  if (!m_delegate) return;
  SLCSocialWrapper::sharedInstance()->initiateProcessWithDelegate(this);
}

// Runs for the login of the walk and also for later login reports: the user pointer and the
// membership are refreshed each time, but the walk moves on only from SocialConnect.
void VGGameLoader::SLSocialWrapperSuccess(SLCUser* user) {
  if (!user) return;
  if (VGGameConfig::sharedInstance()->isMatIntegrated()) {
    bool existing = SLCSocialWrapper::sharedInstance()->getIsExistingUser();
    TKMarketingAPIManager::measureMATLoginAction(existing ? "LOGIN" : "REGISTRATION", user);
  }
  m_socialUser = user;
  // The user key, e-mail address and Facebook id identify the player: the log says only whether
  // there is a key.
  KWLog::log("\n LOG: VGGameLoader:: social user (key %s) invite code %s, type %d, name %s, fb name %s, joined %s",
             user->getUserKey().empty() ? "missing" : "set", user->getInviteCode().c_str(), user->getUserType(),
             user->getUserName().c_str(), user->getFBName().c_str(), user->getJoiningDate().c_str());
  TesseraX::sharedInstance()->initializeTesseraMembership(user->getInviteCode(), true);
  // A later login report (the wrapper keeps its last delegate) must not restart the walk.
  if (m_state == kVGGameLoaderState_SocialConnect) startConfigRequest();
}

void VGGameLoader::SLSocialWrapperFailed(const std::string& reason) {
  // Once the walk has left the login step, a failed login no longer counts as a failure of the
  // loader.
  if (m_state != kVGGameLoaderState_SocialConnect) return;
  KWLog::log("\n LOG: VGGameLoader:: social login failed: %s", reason.c_str());
  // The message is empty here, so the delegate gets no display text; the reason goes to the log
  // alone.
  handleFailed("", kFailureRequest);
}

// ---- step 2: configuration ----

void VGGameLoader::startConfigRequest() {
  if (!m_delegate || !m_configHandler) return;
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  analytics->startAnalyticsSessions();
  analytics->logGameDownloadProgress("STARTGAME_DOWNLOAD", 0, 0, 0, false);
  // Leaving SocialConnect before the request starts is what stops a second login report from
  // starting the configuration step again.
  m_state = kVGGameLoaderState_GetConfig;
  reportProgress(kVGGameLoaderState_GetConfig);
  m_configHandler->start();
}

void VGGameLoader::configHandlerSuccess(VGConfigHandler* handler) {
  VGConfigObject* config = handler ? handler->getConfigObject() : nullptr;
  // The clock is synchronised before the store update starts, so the later steps already run with
  // the server's time.
  if (config) setServerTimeDiff();
  startStoreUpdate();

  VGGameConfig* build = VGGameConfig::sharedInstance();
  const VGLoaderHooks& hooks = VGLoaderHooks::shared();
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  analytics->startnGageSession();
  // Each of these sessions needs two consents: the integration flag of the build and the switch
  // read through the loader hooks.
  if (build->isRevMobIntegrated() && VGLoaderHooks::enabled(hooks.revMobEnabled)) analytics->startRevMobSession();
  if (build->isGrowMobileIntegrated() && VGLoaderHooks::enabled(hooks.growMobileEnabled)) analytics->startgrowMobileSession();
}

void VGGameLoader::configHandlerFailed(VGConfigHandler*, const std::string& message, int code) {
  handleFailed(message, code);
}

// ---- step 3: store update ----

void VGGameLoader::startStoreUpdate() {
  if (!m_delegate) return;
  m_state = kVGGameLoaderState_DownloadStores;
  reportProgress(kVGGameLoaderState_DownloadStores);
  // The handler is made once and reused when the step is retried; resetGameLoader drops it, and
  // the next walk makes a new one.
  if (!m_storesHandler) m_storesHandler = new VGStoresHandler(this);
  m_storesHandler->start();
}

// A failed parse has already been reported by startStoresParsing, so the walk just stops here with
// the state at ParseStores.
void VGGameLoader::storeHandlerSuccess(VGStoresHandler*) {
  if (startStoresParsing()) postGameStateFromFile();
}

// Having no stores is reported as critical with code 3, any other error as a contents failure with
// code 0. The state stays DownloadStores in both cases, so startLoading runs the update again.
void VGGameLoader::storeHandlerFailed(VGStoresHandler* handler) {
  if (handler && handler->getErrorCode() == VGStoresHandler::kErrorNoStores)
    handleFailed(text("KG_L_CRITICAL"), kFailureStores);
  else
    handleFailed(text("KG_L_FAILED_CONTENTS"), kFailureRequest);
}

// ---- step 4: parse ----

bool VGGameLoader::parseStores(int& failedStore) {
  // Two kinds of failure share the false result: the id stays 0 when the configuration lists no
  // stores, and holds the refused store when the delegate said no. Callers must check that
  // m_delegate is set, as it is used here unchecked.
  failedStore = 0;
  VGConfigObject* config = getConfigObj();
  KWMap* stores = config ? config->getStores() : nullptr;
  if (!stores || stores->count() == 0) return false;
  for (const auto& entry : *stores) {
    int storeId = KWUtil::stringToInt(std::string(entry.first));
    if (!m_delegate->startStorePopulateForStore(storeId)) {
      failedStore = storeId;
      return false;
    }
  }
  return true;
}

bool VGGameLoader::startStoresParsing() {
  if (!m_delegate) return false;
  m_state = kVGGameLoaderState_ParseStores;
  reportProgress(kVGGameLoaderState_ParseStores);
  int failedStore = 0;
  bool parsed = parseStores(failedStore);
  // If store 7 was refused, the saved value for "7" becomes 0 and the database file of store 7 is
  // deleted; other stores keep theirs. With id 0 no single store is to blame, so nothing is
  // deleted.
  if (failedStore != 0) {
    // The next start downloads that store again.
    KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
    defaults->setKeyValue(VGStoresHandler::getDefaultKeyForStoreId(KWUtil::intToString(failedStore)), 0);
    // Persisted at once, because the next start depends on this value and the failure may end the
    // game.
    defaults->persist();
    KWFileUtil::deleteFileAtPath(VGLoadUtil::getStorePathForId(failedStore));
  }
  if (!parsed) {
    VGObject::freeAccessMap();
    handleFailed(text("KG_L_CRITICAL"), kFailureStores);
  }
  return parsed;
}

bool VGGameLoader::startStoresParsingForLanguage() {
  // Unlike startStoresParsing, a refused store keeps its file and saved value, and no progress or
  // failure is reported; the caller learns the outcome from the result.
  if (!m_delegate) return false;
  // This method leaves the state at ParseStores whatever the outcome; a caller that needs another
  // state sets it through setLoaderState.
  m_state = kVGGameLoaderState_ParseStores;
  int failedStore = 0;
  bool parsed = parseStores(failedStore);
  if (!parsed) VGObject::freeAccessMap();
  return parsed;
}

// ---- step 5: leftover game-state file, then connect ----

void VGGameLoader::postGameStateFromFile() {
  // Two switches guard the post: forcePostEnabled must be on and postingDisabled must be off. In
  // either other case the walk goes straight to the connect request and the file is not read.
  if (!VGLoaderHooks::enabled(VGLoaderHooks::shared().forcePostEnabled)) {
    KWLog::log("CostOptimization :::::::: Force Posting of Game state is Off from server");
    startConnectRequest();
    return;
  }
  if (VGLoaderHooks::enabled(VGLoaderHooks::shared().postingDisabled)) {
    KWLog::log("CostOptimization ::: Data posting is disable");
    startConnectRequest();
    return;
  }
  KWLog::log("CostOptimization ::: forcePostGameStateFromFile Starts");
  // The returned map carries a reference for the caller; adopt takes it over, so every way out of
  // this method releases it.
  KWRef<KWMap> body = KWRef<KWMap>::adopt(leftoverGameStateR());
  // A null body means there is nothing fit to post, which is no failure: the walk continues with
  // the connect request.
  if (!body) {
    startConnectRequest();
    return;
  }
  SLCUser* user = m_socialUser;
  std::string path = "user/" + VGLoadUtil::encodeURLComponent(user ? user->getUserKey() : "") + "/gamestate";
  dropRequest(m_leftoverPostRequest);
  // The state is still ParseStores while this post runs, since Connect is set by
  // startConnectRequest. That is why startLoading treats a failed post like a failed parse and
  // quits.
  m_leftoverPostRequest = new VGRequestHandler(this, path, kTagLeftoverPost, kKWRequestMethodPost, false);
  m_leftoverPostRequest->start(body.get());
}

KWMap* VGGameLoader::leftoverGameStateR() const {
  const std::string folder = KWFileUtil::getDocumentDirectoryPath();
  // The file name is appended with no separator, so the directory path has to end with one.
  const std::string path = folder + kLeftoverFile;
  const std::string tempPath = folder + kLeftoverTempFile;
  std::string content = KWFileUtil::getStringFromFile(path);
  // A write stopped after its digest was stored and before the rename: the new file is beside.
  std::string newer = KWFileUtil::getStringFromFile(tempPath);
  // The stored digest decides which file is current. If the main file matches, the temporary one
  // is ignored, as after a write stopped before its digest was stored. If only the temporary file
  // matches, it is the finished newer state. If neither matches, the main file is rejected further
  // down.
  if (!newer.empty() && saltedDigest(content) != getChecksumForLocalFile() &&
      saltedDigest(newer) == getChecksumForLocalFile()) {
    // The newer content is used only once the rename has succeeded; otherwise the old content
    // stays, fails the digest check below and is not posted.
    if (std::rename(tempPath.c_str(), path.c_str()) == 0) {
      KWLog::log("CostOptimization ::: finished the last write of the file");
      content.swap(newer);
    }
  }
  KWLog::log("CostOptimization ::: reads Data from file");
  if (content.empty()) {
    KWLog::log("CostOptimization ::: No Data avaiablie for posting");
    return nullptr;
  }
  if (saltedDigest(content) != getChecksumForLocalFile()) {
    KWLog::log("CostOptimization ::: File Tempered !!!");
    return nullptr;
  }
  KWMap* body = KWJsonUtil::createKWMapFromString(content);
  if (!body) return nullptr;
  // Added after the digest check, because the digest covers the bytes of the file and the session
  // id is not among them.
  body->setKeyValue("session_id", KWMakeRef<KWLong>(sessionId()).get());
  // The body is the player's state: the log shows its size only.
  KWLog::log("CostOptimization ::: Posted Data :: url %s -- %zu bytes", "user/<user>/gamestate", content.size());
  return body;
}

void VGGameLoader::startConnectRequest() {
  if (!m_delegate) return;
  // Start time of the step; logRequestStep passes it on together with the clock at the moment of
  // the reply.
  m_connectStartClock = TKAnalyticsManager::downloadClock();
  m_state = kVGGameLoaderState_Connect;
  reportProgress(kVGGameLoaderState_Connect);

  // Each value is encoded on its own, so no device fact can add a segment or a parameter.
  auto value = [](const std::string& fact) { return VGLoadUtil::encodeURLComponent(fact); };
  SLCUser* user = m_socialUser;
  std::string path = "user/" + value(user ? user->getUserKey() : "") + "/gamestate?imei=" + value(KWUtil::getUDID()) +
                     "&device=" + value(KWUtil::getDeviceName()) + "&os=" + value(KWUtil::getOSVersion()) +
                     "&mac=" + value(KWUtil::getMacAddress()) + "&android_id=" + value(KWUtil::getAndroidID());
  // On a retry the member still holds the earlier request, which must be dropped before the
  // pointer is overwritten.
  dropRequest(m_connectRequest);
  m_connectRequest = new VGRequestHandler(this, path, kTagConnect, kKWRequestMethodGet, false);
  m_connectRequest->start(nullptr);
}

void VGGameLoader::logRequestStep(bool success) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameDownloadProgress(
      "GAMESTAT_DOWNLOAD", VGLoaderHooks::progress(), m_connectStartClock,
      TKAnalyticsManager::downloadClock(), success);
}

// Both requests of the loader report here and the tag tells them apart. A successful leftover post
// leads on to the connect request; the connect reply ends the walk.
void VGGameLoader::vgRequestSucess(VGRequestHandler* request) {
  if (!request) return;
  logRequestStep(true);
  if (request->getTag() == kTagLeftoverPost) {
    // The local state is deleted only after the server accepted it, and before the connect
    // request, so the same changes are not posted again at the next start.
    VGLoaderHooks::run(VGLoaderHooks::shared().deleteLocalGameState);
    startConnectRequest();
    return;
  }
  if (request->getTag() != kTagConnect) return;
  VGResponse* response = request->getResponse();
  KWObject* value = response ? response->getResponseMap() : nullptr;
  // A reply that is not a map becomes null, and populate answers null with false, so it ends as
  // failure code 4.
  KWMap* reply = value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
  // The game can refuse the reply too, by returning false from populateCustomObj. The state then
  // stays Connect, and startLoading can repeat the step.
  if (!m_connectObject || !m_connectObject->populate(reply)) {
    handleFailed(text("KG_S_CRITICAL"), kFailureGameState);
    return;
  }
  // Set before the delegate is called, so that code run from gameLoaderSuccess sees state 6 and a
  // call of startLoading there returns at once.
  m_state = kVGGameLoaderState_Loaded;
  reportProgress(kVGGameLoaderState_Loaded);
  m_failureReported = true;  // nothing later in this attempt is reported
  if (m_delegate) m_delegate->gameLoaderSuccess(this);
}

// A failed leftover post gives code 4 and leaves the state at ParseStores, where the next
// startLoading quits. A failed connect request gives code 0 and leaves it at Connect, where it is
// retried.
void VGGameLoader::vgRequestFailed(VGRequestHandler* request, unsigned int) {
  if (!request) return;
  logRequestStep(false);
  if (request->getTag() == kTagLeftoverPost) {
    handleFailed(text("KG_S_CRITICAL"), kFailureGameState);
    return;
  }
  VGResponse* response = request->getResponse();
  // Without a response the failure is still reported, with an empty message.
  handleFailed(response ? response->getLocalizedMessage() : std::string(), kFailureRequest);
}
