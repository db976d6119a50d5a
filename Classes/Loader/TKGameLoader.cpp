// The game loader: the loading scene, the language, start-up progress and failures, the store
// parse and the store file digests, the resource download and the start of the game.
#include "TKGameLoader.h"

#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWPushNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "TKConfigObject.h"
#include "TKConnectObject.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/RateUs/TKRateUsManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TKAwardsPopup.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKResourceDownloader.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageMeta.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessagePopUp.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/resources/VGResourceDownloader.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "virtual_goods/loader/VGStoresHandler.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/String.h"
#include "platform/engine/UserDefault.h"

namespace {

// Drives the start of the game from the loading scene to the built farm. Start-up loads the texts,
// shows the loading view and hands over to VGGameLoader, which reports back progress, failure or
// success. Success starts the catalogue download, and the end of that batch, good or bad,
// schedules the step that removes the loading view and builds the farm. Loader reports are kept in
// members and shown by a scheduled selector, so the view shows the latest values. While
// m_storeRefreshPending is set, those reports are dropped until the player has answered the store
// refresh dialog.
const char kDigestKeyPrefix[] = "user-preference-item-checkum-";
const char kLanguageKey[] = "currentLangCode";
const char kLocalisationFolder[] = "2/4/9/2";

// The caption key and progress bar value of each loader state; a null key or -1 leaves that part
// as it is.
struct StateDisplay {
  const char* caption;
  float progress;
};
// Indexed directly by the loader state, so the rows must stay in the order of the state enum and
// end with the loaded state; the users check that range before indexing.
const StateDisplay kStateDisplay[] = {
    {"INITIAL_STATE_TEXT", 2},          // not started
    {nullptr, -1},                      // social login
    {"GET_CONFIG_STATE_TEXT", 5},       // configuration
    {"DOWNLOAD_SOTRES_STATE_TEXT", 10}, // store download
    {"PARSE_STORES_STATE_TEXT", 15},    // store parse
    {"CONNECT_STATE_TEXT", 20},         // connect
    {"COMPLETED_STATE_TEXT", -1},       // loaded
};

// How each start-up failure is shown: the dialog's title and buttons (index 0, index 1), or,
// with a message action, the message popup with that title, button, picture and action.
struct FailureDisplay {
  // Matched against the loader's failure code. The same code becomes the dialog's type, from which
  // clickButtonAtIndex decides what each button does.
  int code;
  const char* title;
  const char* first;
  // Null gives the dialog no text for a second button.
  const char* second;
  // Zero selects the dialog; another value selects the message popup, with the dialog as the
  // fallback when no popup can be made.
  int messageAction = 0;
  const char* picture = "";
};
// The button captions must agree with the branches in clickButtonAtIndex. For code 4 the first
// button resumes loading and the second quits, while for code 6 the first button quits.
const FailureDisplay kFailureDisplay[] = {
    {1, "NETWORK_INFORMATION", "NETWORK_ACTION_UPDATE", "NETWORK_ACTION_CONTINUE"},
    // update: the store page, then quit
    {2, "NETWORK_INFORMATION", "NETWORK_ACTION_UPDATE", nullptr, kUserMessageActionStorePage, "default"},
    {3, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_OK", nullptr},
    {4, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_RETRY", "NETWORK_ACTION_EXIT"},
    {5, "OOPS_TEXT", "NETWORK_ACTION_OK", nullptr, kUserMessageActionQuit},  // quits
    {6, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_EXIT", nullptr},
};
// Used for codes missing from the table. Its own code of 0 goes nowhere, because showFailure
// passes the reported code on to the dialog, where an unlisted code such as 9 gets resume on the
// first button and quit on the second.
const FailureDisplay kOtherFailure = {0, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_RETRY", "NETWORK_ACTION_EXIT"};

const FailureDisplay& failureDisplay(int code) {
  for (const FailureDisplay& display : kFailureDisplay) {
    if (display.code == code) return display;
  }
  return kOtherFailure;
}

// The animals with animated sprite sheets and their sheet counts, in loading order.
struct AnimalSheets {
  const char* itemKey;
  // Sheets are numbered from 1, so a count of 5 means the files ending in _1.plist to _5.plist.
  int sheets;
};
const AnimalSheets kAnimalSheets[] = {{"1_4_2", 5}, {"1_4_1", 6}, {"1_4_3", 6}, {"1_4_4", 7}, {"1_4_5", 4}};


// A null key stays a null string, which is how a dialog with one button is described.
engine::String* textObject(const char* key) { return key ? engine::String::create(TKUtil::localisedText(key)) : nullptr; }

// The salted digest of the whole file; false when it cannot be read.
bool digestOfFile(const std::string& path, std::string& digest) {
  std::string bytes;
  // On failure the digest is left untouched, and both callers stop there, so an unreadable store
  // file changes neither the stored digest nor the stored version.
  if (!engine::FileUtils::getInstance()->getContents(path, &bytes)) {
    KWLog::log("\n LOG: TKGameLoader:: cannot read the store file %s", path.c_str());
    return false;
  }
  MD5 md5;
  digest = md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

// Store 2, for example, has its digest under "user-preference-item-checkum-2".
std::string digestKey(int storeId) { return kDigestKeyPrefix + KWUtil::intToString(storeId); }

// Runs fn for every store id of the configuration's store list.
template <typename Fn>
void forEachConfiguredStore(Fn fn) {
  VGConfigObject* config = VGLoadUtil::getConfigObj();
  KWMap* stores = config ? config->getStores() : nullptr;
  if (!stores) return;
  // The ids are copied out before the first call, so fn may change the store list without
  // disturbing the iteration. Without a configuration or a store list, fn is not called at all.
  std::vector<int> ids;
  for (const auto& entry : *stores) ids.push_back(KWUtil::stringToInt(std::string(entry.first)));
  for (int id : ids) fn(id);
}

// Maps the ids 1, 2 and 3 to themselves. These are the ids startStorePopulateForStore has a class
// for and downloadResources walks through, so a new store has to be added in all three places.
KWRef<KWMapI> gameStores() {
  KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
  for (int id = 1; id <= 3; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
  return stores;
}

KWSharedSlot<TKGameLoader> sShared;

}  // namespace

// Creates and initialises the loader on first use. Code that must not bring it into being asks
// existingGameLoader instead, which gives null when there is none.
TKGameLoader* TKGameLoader::sharedTKGameLoader() {
  return sShared.get([] {
    auto* loader = new TKGameLoader();
    loader->init();
    return loader;
  });
}

TKGameLoader* TKGameLoader::existingGameLoader() { return sShared.existing(); }

void TKGameLoader::purgeSharedInstance() {
  TKGameLoader* loader = sShared.existing();
  if (!loader) return;
  // The slot is emptied before the release, so a call made during the teardown cannot pick up the
  // old loader through it. Pending selectors are cancelled as well, so no delayed step outlives
  // the shared loader.
  sShared.forget(loader);
  loader->unscheduleAllSelectors();
  loader->release();
}

TKGameLoader::TKGameLoader() : m_animationKeys(KWRef<KWMap>::adopt(new KWMap())) {}

TKGameLoader::~TKGameLoader() {
  freeResourceDownloader();
  freeImageDownloader();
  if (m_errorDialog) {
    // The scene may keep the dialog alive after this object, so its pointer back here is cleared,
    // unless another delegate has taken over.
    if (m_errorDialog->delegate == this) m_errorDialog->delegate = nullptr;
  }
}

void TKGameLoader::scheduleOnceAfter(engine::SEL_SCHEDULE selector, float delay) {
  // Interval 0 with repeat 0 runs the selector a single time after the delay. A delay of 0 still
  // moves the work out of the current callback and into the scheduler.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0.0f, 0, delay, false);
}

// ---- start ----

void TKGameLoader::startGame() {
  // A second call does nothing. Running the loading again goes through resumeStartUpLoader or
  // restartAfterStoreRefresh, which do not depend on this flag.
  if (m_started) return;
  m_started = true;
  TKCustomClassLoader::loadAllCCBCustomClasses();
  m_currentProgress = 0;
  m_resourcesTotal = 0;
  m_resourcesDone = 0;
  // The texts come before the loading view, whose caption is one of them.
  const int32_t stored = KWUserDefaults::sharedInstance()->getLongForKey(kLanguageKey, -1);
  // The default of -1 stands for no stored language, and in that case the device language is tried
  // first.
  const bool storedChoice = stored != -1;
  if (!storedChoice) {
    m_language = TKUtil::getLanguageCode(engine::Application::getCurrentLanguageCode());
    // English serves for now, because the list of supported languages can be asked for only after
    // the game configuration has been loaded below, and the loading view needs its caption before
    // that.
    loadLocalizationFileForLanguageCode("en");
  } else {
    m_language = stored;
    loadLocalizationFileForLanguageCode(VGUtil::getLanguageStringFromCode(m_language));
  }
  displayLoadingView();
  KWRef<KWMapI> stores = gameStores();

  VGGameLoader* loader = VGGameLoader::sharedInstance();
  // Without the game configuration the start ends here: the loader is neither configured nor
  // started.
  if (!loader->loadGameConfiguraion(this)) return;

  if (!storedChoice) {
    VGGameConfig* config = VGGameConfig::sharedInstance();
    KWMap* supported = config->getSupportedLanguages();
    // The supported languages are keyed by the numeric language code written as text. A device
    // language found there is kept, and its texts replace the English ones.
    if (supported && supported->getValueForKey(KWUtil::intToString(m_language))) {
      const std::string code = VGUtil::getLanguageStringFromCode(m_language);
      if (code != "en") loadLocalizationFileForLanguageCode(code);
    } else {
      // For an unsupported device language the configuration's forced language applies. If that is
      // "en" or empty, the language becomes English and the texts loaded above stay in use.
      const std::string forced = config->getForcedGameLanguageCode();
      if (forced == "en" || forced.empty()) {
        m_language = kVGLangugaeCodeEnglish;
      } else {
        m_language = VGUtil::getLanguageCodeFromString(forced);
        loadLocalizationFileForLanguageCode(forced);
      }
    }
  }
  // The loader gets its reply classes, language and stores before startLoading, so the connect and
  // configuration replies are handled by the game's own objects.
  loader->configure<TKConnectObject, TKConfigObject>(static_cast<kVGLangugaeCode>(m_language), stores.get());
  if (m_loadingView) m_loadingView->updateBG();
  loader->startLoading(this);
}

void TKGameLoader::loadLocalizationFileForLanguageCode(const std::string& code) {
  // Codes arrive with or without a leading underscore: both "en" and "_en" give "kw_local_en".
  const std::string fileName = (!code.empty() && code[0] == '_') ? "kw_local" + code : "kw_local_" + code;
  const std::string path =
      TKUtil::getResourcePath(kLocalisationFolder, fileName, "Localizable/" + fileName, false, "Localizable");
  KWLocaleManager::sharedInstance()->configure(path);
  // The tutorial's step texts were taken when its manager was made, maybe before any texts.
  if (TKGameState* state = TKGameState::existingGameState()) {
    if (TKTutorialManager* tutorial = state->getTutorialManager()) tutorial->performLanguageChangedTasks();
  }
}

engine::Scene* TKGameLoader::getLoadingScene() {
  if (!m_loadingScene) {
    // Made on first request and kept by this object, so the loading view, the dialogs and the
    // message popup all land in the same scene.
    m_loadingScene = engine::RefPtr<engine::Scene>::retain(engine::Scene::create());
  }
  return m_loadingScene.get();
}

// Can be called repeatedly: an existing view is reused, and it joins the scene only if it has no
// parent. After hideLoadingView the member is null, so the next call asks for a view again.
void TKGameLoader::displayLoadingView() {
  if (!m_loadingView) {
    m_loadingView = engine::RefPtr<KWLoadingView>::retain(KWLoadingView::getInstance());
    if (!m_loadingView) return;
    m_loadingView->setPosition(engine::Point(0, 0));
  }
  if (!m_loadingView->getParent()) getLoadingScene()->addChild(m_loadingView.get(), kZOrderIndicator);
  m_loadingView->show();
}

void TKGameLoader::hideLoadingView() {
  if (!m_loadingView) return;
  m_loadingView->hide();
  m_loadingView->removeFromParentAndCleanup(true);
  // The null member also marks the end of loading. showProgress, showResourceProgress and
  // proceedToLoadUI return at once when they find no view, so selectors that run late do no harm.
  m_loadingView.reset();
}

// ---- start-up loader reports ----

void TKGameLoader::gameLoaderProgress(VGGameLoader*, kVGGameLoaderState state) {
  // Once a store refresh is due, this run of the loader will be thrown away, so its progress must
  // not reach the view or the recorded state.
  if (m_storeRefreshPending) return;
  m_loaderState = state;
  if (state == kVGGameLoaderState_GetConfig) SoundManager::sharedSoundManager()->playHomeScreenBackgroundMusic();
  // States without a bar value leave the progress alone. The loaded state therefore keeps the 20
  // set by the connect state, which is where the resource download continues from.
  if (state >= 0 && state <= kVGGameLoaderState_Loaded && kStateDisplay[state].progress >= 0) {
    m_currentProgress = kStateDisplay[state].progress;
  }
  scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::showProgress), 0);
}

void TKGameLoader::showProgress(float) {
  if (!m_loadingView) return;
  // Reads the recorded state instead of receiving it, so when several reports arrive before the
  // scheduler runs, the view goes straight to the last one.
  const int state = m_loaderState;
  if (state < 0 || state > kVGGameLoaderState_Loaded) return;
  const StateDisplay& display = kStateDisplay[state];
  if (display.caption) {
    std::string caption = TKUtil::localisedText(display.caption);
    // The first caption is a pattern with a place for the game's name, which depends on the
    // loader's current language; the other captions are used as they are.
    if (state == kVGGameLoaderState_None) {
      const std::string suffix = VGGameLoader::sharedInstance()->getCurrentLanguageCode();
      caption = KWLocaleManager::formatText(caption, {VGGameConfig::sharedInstance()->getLocalizedGameName(suffix)});
    }
    m_loadingView->setProgressText(engine::String::create(caption));
  }
  if (display.progress >= 0) m_loadingView->setProgressValue(display.progress);
  if (state == kVGGameLoaderState_Loaded) m_loadingView->loadTip();
}

void TKGameLoader::gameLoaderFailed(VGGameLoader*, const std::string& message, int code) {
  KWLog::log("\n LOG: game loader failed");
  if (m_storeRefreshPending) return;
  // Only the latest failure is kept. If two arrive before showFailure runs, the dialog describes
  // the second one.
  m_failureCode = code;
  m_failureMessage = message;
  ++m_failureCount;
  scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::showFailure), 0);
}

void TKGameLoader::showFailure(float) {
  const FailureDisplay& display = failureDisplay(m_failureCode);
  if (display.messageAction != 0) {
    KWRef<TKUserMessageMeta> prompt = KWRef<TKUserMessageMeta>::adopt(
        new TKUserMessageMeta(TKUtil::localisedText(display.title), m_failureMessage, display.picture,
                              TKUtil::localisedText(display.first), display.messageAction));
    // When no popup is available the code falls through to the dialog with the same title, message
    // and first button. clickButtonAtIndex covers codes 2 and 5 for that case.
    if (TKUserMessagePopUp* popUp = TKUserMessagePopUp::getInstance(prompt.get(), true)) {
      getLoadingScene()->addChild(popUp, kZOrderIndicator);
      return;
    }
  }
  showDialog(m_failureCode, display.title, m_failureMessage, display.first, display.second);
}

void TKGameLoader::showDialog(int kind, const std::string& titleKey, const std::string& message,
                              const char* firstKey, const char* secondKey) {
  // One dialog object serves each failure until it is answered, so a new report replaces the texts
  // of the dialog already on screen instead of stacking a second one.
  if (!m_errorDialog) {
    m_errorDialog = engine::RefPtr<KWDialogView>::retain(KWDialogView::getInstance());
    if (!m_errorDialog) return;
  }
  m_errorDialog->delegate = this;
  // Carries the failure code, or kStoreRefreshDialog, through to clickButtonAtIndex, which has no
  // other record of which question the player answered.
  m_errorDialog->dialogType = kind;
  m_errorDialog->setTitle(engine::String::create(TKUtil::localisedText(titleKey)), engine::String::create(message),
                          textObject(firstKey), textObject(secondKey));
  if (!m_errorDialog->getParent()) getLoadingScene()->addChild(m_errorDialog.get(), kZOrderIndicator);
  m_errorDialog->showDialog();
}

void TKGameLoader::clickButtonAtIndex(int index, KWDialogView* dialog) {
  // Read before the dialog is dropped below, since that may free it. A call without a dialog is
  // taken as an answer to the last failure.
  const int kind = dialog ? dialog->dialogType : m_failureCode;
  if (kind == -1) return;
  if (m_errorDialog) {
    // The dialog is detached and released before the answer is acted on, because resuming can fail
    // again and must then build a fresh one.
    m_errorDialog->delegate = nullptr;
    m_errorDialog->removeFromParentAndCleanup(true);
    m_errorDialog.reset();
  }
  // The refresh dialog offers a single choice, so the button index is not looked at.
  if (kind == kStoreRefreshDialog) {
    restartAfterStoreRefresh();
    return;
  }
  // First button: codes 1 and 2 open the store page and then quit, 5 and 6 quit, and the rest,
  // such as 3 and 4, resume loading.
  if (index == 0) {
    if (kind == 1 || kind == 2) {
      VGConfigObject* config = VGLoadUtil::getConfigObj();
      KWUtil::openURL(config ? config->getItunesUrl() : std::string());
      KWUtil::quitGame();
    } else if (kind == 5 || kind == 6) {
      KWUtil::quitGame();
    } else {
      resumeStartUpLoader();
    }
    return;
  }
  // Second button: code 1 offers to continue without the update, so loading resumes; for the other
  // codes this button quits.
  if (kind == 1) {
    resumeStartUpLoader();
  } else {
    KWUtil::quitGame();
  }
}

// Starts the loader again without resetting or configuring it, unlike restartAfterStoreRefresh,
// which drops what has been loaded first.
void TKGameLoader::resumeStartUpLoader() { VGGameLoader::sharedInstance()->startLoading(this); }

void TKGameLoader::gameLoaderSuccess(VGGameLoader*) {
  // The local file's start-up post is over: what it did not store is credited again.
  TKInAppOverlay::leftoverGameStateSettled();
  if (m_storeRefreshPending) return;
  downloadResources();
}

// Opens the store's database and selects its own row from the stores table, with the store id
// choosing the class that the row is read into. False means that the database did not open or the
// query failed.
bool TKGameLoader::startStorePopulateForStore(int storeId) {
  KWSqliteStatus status;
  KWRef<KWSqliteDbManager> db = KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::getNewInstance(VGLoadUtil::getStorePathForId(storeId), 1, status));
  if (!db || !status.isOK()) {
    KWLog::log("\n LOG: TKGameLoader:: store %d does not open (%d)", storeId, status.code);
    return false;
  }
  const std::string sql =
      "select " + VGObject::getQueryCols() + " from stores where _id = " + KWUtil::intToString(storeId);
  switch (storeId) {
    case 1:
      db->execSelectQuery<TKVGStore>(sql, status, nullptr, nullptr);
      break;
    case 2:
      db->execSelectQuery<TKVGConfigurationStore>(sql, status, nullptr, nullptr);
      break;
    case 3:
      db->execSelectQuery<TKVGOperationsStore>(sql, status, nullptr, nullptr);
      break;
    default:
      // An id without a class of its own counts as parsed, so it does not turn into a loading
      // failure.
      return true;
  }
  if (!status.isOK()) KWLog::log("\n LOG: TKGameLoader:: store %d did not parse: %s", storeId, status.message.c_str());
  return status.isOK();
}

// ---- store file digests ----

void TKGameLoader::storeChecksum() {
  // Records the digests of the present files as the reference that verifyChecksum later compares
  // with, replacing earlier ones.
  forEachConfiguredStore([this](int storeId) { storeChecksum(VGLoadUtil::getStorePathForId(storeId), storeId); });
}

void TKGameLoader::storeChecksum(const std::string& path, int storeId) {
  std::string digest;
  if (!digestOfFile(path, digest)) return;
  engine::UserDefault::getInstance()->setStringForKey(digestKey(storeId), digest);
}

void TKGameLoader::verifyChecksum() {
  forEachConfiguredStore([this](int storeId) { verifyChecksum(VGLoadUtil::getStorePathForId(storeId), storeId); });
}

void TKGameLoader::verifyChecksum(const std::string& path, int storeId) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  const std::string stored = settings->getStringForKey(digestKey(storeId), "");
  std::string current;
  if (!digestOfFile(path, current)) return;
  // With no reference yet there is nothing to compare, so the present file becomes the reference
  // and is accepted.
  if (stored.empty()) {
    settings->setStringForKey(digestKey(storeId), current);
    return;
  }
  // With the check switched off a difference is ignored, and the old digest stays stored, so the
  // same difference is still found once the check is switched on.
  if (stored == current || !TKGameConstants::sharedGameConstants()->getStoreChecksumEnable()) return;
  KWLog::log("\n LOG: TKGameLoader:: store %d was changed on the device, fetching it again", storeId);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameHackEvent(0);
  // The changed file goes with its version and digest, so the next store phase fetches it again.
  KWFileUtil::deleteFileAtPath(path);
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(VGStoresHandler::getDefaultKeyForStoreId(KWUtil::intToString(storeId)), 0);
  defaults->persist();
  // If the old digest stayed, a newly fetched file could be compared with it and count as changed
  // again. With the key gone, the next check takes the new file as its reference.
  settings->removeKey(digestKey(storeId));
  // Several stores can differ in one pass. Each has its file, version and digest removed, but the
  // dialog is scheduled just once.
  if (m_storeRefreshPending) return;
  m_storeRefreshPending = true;
  scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::showStoreRefreshDialog), 0);
}

void TKGameLoader::showStoreRefreshDialog(float) {
  showDialog(kStoreRefreshDialog, "NETWORK_INFORMATION", TKUtil::localisedText("STORE_REFRESH_TEXT"), "NETWORK_ACTION_OK", nullptr);
}

void TKGameLoader::restartAfterStoreRefresh() {
  // The start runs again from the beginning: whatever the first run loaded is dropped.
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  loader->resetGameLoader();
  VGObject::freeAccessMap();
  if (TKGameState* state = TKGameState::existingGameState()) {
    // Only a state that already has a user with an id is flushed and released; one without is left
    // for the new run to fill.
    if (state->getUser() && !state->getUser()->getUserId().empty()) {
      state->flushGameState();
      state->release();
    }
  }
  // Must be cleared before startLoading, or the progress, failure and success reports of the new
  // run would be dropped as well.
  m_storeRefreshPending = false;
  m_loaderState = kVGGameLoaderState_None;
  m_currentProgress = 0;
  displayLoadingView();
  KWRef<KWMapI> stores = gameStores();
  // Uses the language settled in startGame, so neither the device language nor the forced one is
  // worked out again.
  loader->configure<TKConnectObject, TKConfigObject>(static_cast<kVGLangugaeCode>(m_language), stores.get());
  loader->startLoading(this);
}

// ---- catalogue resources ----

void TKGameLoader::freeResourceDownloader() {
  if (!m_resourceDownloader) return;
  // Invalidated before the reference goes, because giving up this reference does not end a
  // downloader that something else still holds.
  m_resourceDownloader->invalidate();
  m_resourceDownloader.reset();
}

void TKGameLoader::freeImageDownloader() {
  if (!m_imageDownloader) return;
  m_imageDownloader->invalidate();
  m_imageDownloader.reset();
}

// Adds the store and then each item of its categories to the list, while summing the items'
// resource counts into the total used for the progress bar. A store that was not parsed, or a
// category without items, adds nothing.
void TKGameLoader::addResourcesToDownload(int storeId, KWArray* list) {
  VGObject* store = VGObject::getObjectForKey(KWUtil::intToString(storeId));
  if (!store) return;
  list->addValue(store);
  KWMapI* categories = static_cast<VGStore*>(store)->getCategories();
  if (!categories) return;
  for (const auto& category : *categories) {
    KWMapI* items = static_cast<VGCategory*>(category.second)->getItems();
    if (!items) continue;
    for (const auto& item : *items) {
      VGObject* object = static_cast<VGObject*>(item.second);
      KWMapI* resources = object->getResourcesMap();
      m_resourcesTotal += resources ? static_cast<float>(resources->count()) : 0;
      list->addValue(object);
    }
  }
}

void TKGameLoader::downloadResources() {
  TKGameState* state = TKGameState::existingGameState();
  if (state && state->getUser()) state->getUser()->setDeviceToken(KWPushNotificationWrapper::sharedInstance()->getToken());
  KWRef<KWArray> list = KWMakeRef<KWArray>();
  // A restart after a store refresh comes through here again, so the counts begin at zero. The
  // total has to be complete before the download starts, since each finished resource is divided
  // by it.
  m_resourcesTotal = 0;
  m_resourcesDone = 0;
  m_resourceBatchEnded = false;
  for (int storeId = 1; storeId <= 3; ++storeId) addResourcesToDownload(storeId, list.get());
  freeResourceDownloader();
  m_resourceDownloader = KWRef<VGResourceDownloader>::adopt(new VGResourceDownloader(list.get(), this));
  m_resourceDownloader->start();

  freeImageDownloader();
  // The message pictures load beside the catalogue and do not hold up the game: their end updates
  // the messages but does not schedule proceedToLoadUI.
  KWArray* pictures = TKUserMessageManager::sharedInstance()->getResourcesToDownload();
  if (pictures && pictures->count() > 0) {
    m_imageDownloader = KWRef<TKResourceDownloader>::adopt(new TKResourceDownloader(pictures, this));
    m_imageDownloader->start();
  }
}

void TKGameLoader::resourceDownloadSuccessForResource(VGResourceDownloader*, VGObject*, VGResourceInfo*) {
  m_resourcesDone += 1;
  // No resource counted: nothing to divide by, the bar waits for the end of the batch.
  if (m_resourcesTotal <= 0) return;
  // The download fills the part of the bar from 20 to 100: 30 of 60 resources give 30 / 60 * 80 +
  // 20 = 60.
  const float progress = m_resourcesDone / m_resourcesTotal * 80 + 20;
  // Small steps are skipped to spare the view. From 20 with 100 resources, the sixth gives 24.8
  // and is passed over, while the seventh gives 25.6 and is shown.
  if (progress >= 99 || progress > m_currentProgress + 5) {
    m_currentProgress = progress;
    scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::showResourceProgress), 0);
  }
}

void TKGameLoader::showResourceProgress(float) {
  if (!m_loadingView) return;
  if (m_currentProgress >= 99) {
    m_loadingView->setProgressText(engine::String::create(TKUtil::localisedText("LOADING_GAME_TEXT")));
    // The bar stops just short of full, and the caption changes, because building the farm is
    // still to come.
    m_loadingView->setProgressValue(99.99f);
  } else {
    m_loadingView->setProgressValue(m_currentProgress);
  }
}

void TKGameLoader::resourceDownloadComplete(VGResourceDownloader*) {
  // Releasing the downloader may give up the last reference to this object, so it is held until
  // the method returns.
  KWRef<TKGameLoader> keep = KWRef<TKGameLoader>::retain(this);
  m_resourceBatchEnded = true;
  // Building the farm waits for the scheduler, so it does not run inside the downloader's own
  // callback.
  scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::proceedToLoadUI), 0);
  freeResourceDownloader();
}

// A failed batch ends like a complete one, so a missing resource does not keep the player out of
// the game.
void TKGameLoader::resourceDownloadFaild(VGResourceDownloader* downloader, int) { resourceDownloadComplete(downloader); }

void TKGameLoader::resourceDownloadComplete(TKResourceDownloader*) {
  KWRef<TKGameLoader> keep = KWRef<TKGameLoader>::retain(this);
  // Runs after a failed picture download too, so the messages are updated either way.
  TKUserMessageManager::sharedInstance()->updateMessagesWithImagePath();
  freeImageDownloader();
}

void TKGameLoader::resourceDownloadFaild(TKResourceDownloader* downloader, int) { resourceDownloadComplete(downloader); }

// ---- start of game ----

void TKGameLoader::proceedToLoadUI(float) {
  // The view is removed on the first run, so a second scheduled call stops here and the farm is
  // not built twice.
  if (!m_loadingView) return;
  hideLoadingView();
  loadAnimalsPlist();
  std::string suffix = VGGameLoader::sharedInstance()->getCurrentLanguageCode();
  // The texts are loaded again in the loader's current language before any farm interface is
  // built; an empty code falls back to English.
  loadLocalizationFileForLanguageCode(suffix.empty() ? "_en" : suffix);

  TKGameState* state = TKGameState::sharedGameState();
  // These offers concern the player's own farm, so they are skipped while a neighbour's farm is
  // being visited.
  if (state->getGameMode() != kGameModeVisitingNeighbour) {
    if (TKRateUsManager* rateUs = state->getRateUsManager()) rateUs->checkConditionsToShowPopUp();
    if (TKSpecialOfferManager* special = state->getSpecialOfferManager()) special->checkConditionToShowPopUp();
    if (TKMysteryOfferManager* offers = state->getMysteryOfferManager()) offers->checkConditionToShowPopUp();
    if (TKSpecialItemsSaleManager* sale = state->getSpecialItemsSaleManager()) sale->checkIfSpecialItemSaleAvailable();
  }
  TKUserMessageManager::sharedInstance()->checkConditionsToShowPopUp(false);
  TKGameDBManager::sharedInstance()->populateGameDB();
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  social->requestServerForFriendsAndFollowers();
  social->requestServerForLastHelpers();
  social->requestServerForNeedy();
  TKSocialMessageManager::sharedInstance()->requestServerForMessages();
  m_farmBuilds += 1;
  TKMainController::sharedMainController()->loadObjects();
  TKAwardsPopup::showDueAwards();
  if (TKMysteryBoxManager* boxes = state->getMysteryBoxManager()) boxes->loadMetaFromServerJson();
  VGGameConfig::sharedInstance()->populateCharityItems();
  // Last of the farm: the database is open and the farm objects have offered theirs.
  TKNotificationManager::sharedNotificationManager()->loadNotificationsFromDb();

  TKTutorialManager* tutorial = state->getTutorialManager();
  // While the tutorial is active the start ends here, without Facebook, the partner, pending
  // purchases or an advertisement.
  if (tutorial && tutorial->isTutorialActive()) return;
  initTesseraProcess(false);
  // An advertisement is considered only when no popup is showing; otherwise just the pending
  // reward is asked for.
  if (startUpPopUpsPending()) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->getnGagePendingReward();
  } else {
    maybeShowAdPopUp();
  }
}

void TKGameLoader::loadAnimalsPlist() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  for (const AnimalSheets& animal : kAnimalSheets) {
    const std::string key = animal.itemKey;
    const std::string folder = TKUtil::getResourceFolderPath(key, 2);
    // The first sheet stands for the whole set: without it the animal is skipped and not recorded,
    // so isAnimation answers false for it.
    if (!KWFileUtil::doFileExist(folder + key + "_1.plist")) continue;
    for (int sheet = 1; sheet <= animal.sheets; ++sheet) {
      frames->addSpriteFramesWithFile(folder + key + "_" + KWUtil::intToString(sheet) + ".plist");
    }
    recordAnimation(key);
  }
}

void TKGameLoader::recordAnimation(const std::string& itemKey) {
  // The map serves as a set: the value 1 marks a key as present, recording it again changes
  // nothing, and a missing key reads as 0 in isAnimation.
  m_animationKeys->setKeyValue(itemKey, KWMakeRef<KWInt>(1).get());
}

bool TKGameLoader::isAnimation(const std::string& itemKey) const {
  return m_animationKeys->getIntValueForKey(itemKey, 0) != 0;
}

bool TKGameLoader::offerWallCondition() const {
  return VGGameConfig::sharedInstance()->isTesseraIntegrated() &&
         TKGameConstants::sharedGameConstants()->getIsTesseraOfferWallPopupEnable();
}

bool TKGameLoader::startUpPopUpsPending() const {
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  // Without a game state or popup manager nothing counts as pending.
  return popUps && popUps->getshowingPopUpCount() > 0;
}

void TKGameLoader::maybeShowAdPopUp() {
  if (!VGGameConfig::sharedInstance()->isNGageIntegrated()) return;
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  // A missing user is treated as a non-paying player at level 0 when the constants decide.
  const bool paying = user && user->getIsPayingUser();
  const int level = user ? user->getLevel() : 0;
  if (TKGameConstants::sharedGameConstants()->canShowGagePopup(paying, level)) loadnGagePopup();
}

void TKGameLoader::loadnGagePopup() {
  TKGameState* state = TKGameState::existingGameState();
  if (TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr) popUps->showAdsPopUp();
}

void TKGameLoader::startPartnerOrConsume() {
  // With the offer wall on, pending purchases wait until the partner's process has ended and are
  // consumed in onTesseraProcessEnded; otherwise they are consumed at once. The delegate is set
  // before the event is logged, so it is in place for callbacks the event brings about.
  if (offerWallCondition()) {
    TesseraX::sharedInstance()->setDelegate(this);
    TesseraX::sharedInstance()->logEvent("featured");
  } else {
    TKInAppOverlay::sharedInstance()->consumeAllPendingPurchases();
  }
}

void TKGameLoader::initTesseraProcess(bool restart) {
  // Kept in a member because the Facebook answer arrives in a separate callback, which must still
  // know whether this was a restart.
  m_restartFlag = restart;
  // A login known to the social wrapper counts only while the offer wall is off, whereas one known
  // to the partner library counts in either case. When one applies, the partner or purchase step
  // waits for the connect callback.
  if ((!offerWallCondition() && SLCSocialWrapper::sharedInstance()->getIsFacebookLoggedIn()) ||
      TesseraX::sharedInstance()->isFacebookLoggedIn()) {
    TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
    return;
  }
  if (restart) return;
  startPartnerOrConsume();
}

void TKGameLoader::onFacebookConnectSuccess() {
  if (m_restartFlag) return;
  startPartnerOrConsume();
}

// A failed connect goes on like a successful one, so the offer wall and pending purchases do not
// depend on Facebook.
void TKGameLoader::onFacebookConnectFailed() { onFacebookConnectSuccess(); }

// The partner's process may take the player out of the game, so the restart manager is told
// beforehand not to treat the return as a reason to restart.
void TKGameLoader::tesseraProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKGameLoader::tesseraProcessEnded() {
  scheduleOnceAfter(ENGINE_SCHEDULE_SEL(TKGameLoader::onTesseraProcessEnded), 0);
}

void TKGameLoader::onTesseraProcessEnded(float) {
  // Purchases are consumed before the popup check, so an open popup holds back the advertisement
  // but not the purchases.
  TKInAppOverlay::sharedInstance()->consumeAllPendingPurchases();
  if (startUpPopUpsPending()) return;
  maybeShowAdPopUp();
}
