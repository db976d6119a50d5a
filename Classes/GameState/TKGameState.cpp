// The game state: its managers, the section table of the load, visits and the tear-down.
#include "TKGameState.h"

#include <cstdio>
#include <type_traits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "platform/engine/FileUtils.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "TKDeltaManager.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameRestartManager.h"
#include "TKGameStateHandler.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/UI/MessageUI/TKMessageController.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "TKNeighbourGameState.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RateUs/TKRateUsManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "TKOwnedMember.h"
#include "TKStateSection.h"
#include "TKUser.h"
#include "TKUserState.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace {

// Owns the managers of the player's game, fills them from a server reply and keeps changes not yet
// posted in a local file. A load checks the reply, then walks two ordered section tables with the
// farm scene's managers between them; a visit hands the reply to a separate neighbour state
// instead. While posting runs, a repeating timer writes the current change set to disk, and a
// static flag keeps writes and deletions from overlapping. A flush stops the timers, releases the
// managers in a fixed order and leaves the shared slot empty, so the next use builds a new state.
KWSharedSlot<TKGameState> sShared;

template <class Holder>
void ensure(Holder& held) {
  TKOwnedMember::ensure(held);
}

template <class Holder>
void drop(Holder& held) {
  TKOwnedMember::drop(held);
}

using Json = TKSectionJson;
// What a false result of the reader does.
enum class OnFalse { Ignored, FailsLoad, FailsAfterOffers };
// Where the section is read from.
enum class Source { Data, MysteryBoxConfig };
// Which game modes read the section (a visit never reaches this table).
enum class Modes { Both, OwnFarmOnly };
// A step that runs before the row, whether or not its section is present.
enum class Before { Nothing, CheckUserThenEmptyStorages };

// One row of a load table. The order of the rows matters, since later readers use what earlier
// ones loaded: awards and vouchers both ask the user for a time stamp.
struct Section {
  const char* key;
  Json type;
  Source source;
  Modes modes;
  // Runs even ahead of the game-mode check, so a row skipped for its mode would still perform this
  // step.
  Before before;
  // FailsAfterOffers does not stop the load at once. If the user section fails, the offer and
  // mystery box rows are still read, and the load ends at the barn_items row.
  OnFalse onFalse;
  // Reads a present section of the right type.
  bool (*read)(TKGameState& state, KWObject* value);
  // Runs when the section is missing or of the wrong type; null skips the row.
  void (*ifMissing)(TKGameState& state);
};

using S = TKGameState;
using V = KWObject*;

// The sections of "data" in the order they are read: these, then those of the farm scene's
// managers (TKFarmSceneManagers), then the late ones.
const Section kEarlySections[] = {
    {"user", Json::Map, Source::Data, Modes::Both, Before::Nothing, OnFalse::FailsAfterOffers,
     [](S& s, V v) { return s.getUser()->loadFromServerMap(asKWMap(v)); }, nullptr},
    {"special_offer", Json::Map, Source::Data, Modes::Both, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getSpecialOfferManager()->loadModelFromServer(asKWMap(v)); }, nullptr},
    {"mysteryOfferEvent", Json::Map, Source::MysteryBoxConfig, Modes::Both, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getMysteryOfferManager()->loadModelFromServer(asKWMap(v)); }, nullptr},
    {"mystery_box", Json::Map, Source::Data, Modes::Both, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getMysteryBoxManager()->loadModelFromServer(asKWMap(v)); }, nullptr},
    {"special_item_sale", Json::Map, Source::Data, Modes::Both, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getSpecialItemsSaleManager()->loadModelFromServer(asKWMap(v)); }, nullptr},
    {"barn_items", Json::Array, Source::Data, Modes::Both, Before::CheckUserThenEmptyStorages, OnFalse::FailsLoad,
     [](S&, V v) { return TKBarnManager::sharedBarnManager()->loadFromServer(asKWArray(v)); }, nullptr},
    {"silo_items", Json::Array, Source::Data, Modes::Both, Before::Nothing, OnFalse::FailsLoad,
     [](S&, V v) { return TKStorageManager::sharedStorageManager()->loadFromServer(asKWArray(v)); }, nullptr},
    {"user_info", Json::Map, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getUserStats()->loadFromServerMap(asKWMap(v)); }, nullptr},
    {"awards", Json::Array, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) {
       // Depends on the user row having been read first, as the time comes from the freshly loaded
       // user.
       const uint32_t since = static_cast<uint32_t>(s.getUser()->getLastUpdatedTime());
       // A false result skips the collection but not the rest of the load, because the row is
       // marked Ignored.
       if (!s.getAwardManager()->loadAwardsFromServerArray(asKWArray(v), since)) return false;
       // Collected once per load; the popup follows when that load's farm is built.
       s.getAwardManager()->collectAfterLoad();
       return true;
     },
     nullptr},
    {"vouchers", Json::Array, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) {
       const bool loaded = s.getVoucherManager()->loadFromServer(asKWArray(v));
       // Runs whether or not the list loaded, so the user's voucher stamp is applied in both
       // cases; the result of the load is returned afterwards.
       s.getVoucherManager()->updateUserVoucherInfo(s.getUser()->getVoucherTimeStamp());
       return loaded;
     },
     nullptr},
    // Boxes bought before a restart come back, and new client ids follow theirs.
    {"gift_boxes", Json::Array, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getGiftManager()->loadFromServer(asKWArray(v)); }, nullptr},
    {"orders", Json::Array, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::FailsLoad,
     [](S& s, V v) { return s.getOrdersManager()->loadArrayFromServer(asKWArray(v), false); }, nullptr},
    {"truck", Json::Map, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::FailsLoad,
     [](S& s, V v) { return s.getOrdersManager()->populateTruckOrder(asKWMap(v)); }, nullptr},
    {"inventory", Json::Array, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::FailsLoad,
     [](S& s, V v) { return s.getInventoryManager()->loadFromServer(asKWArray(v)); }, nullptr},
};

// The sections after those of the farm scene's managers.
const Section kLateSections[] = {
    {"mole_mine", Json::Map, Source::Data, Modes::OwnFarmOnly, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getMoleMineManager()->loadModelFromServer(asKWMap(v)); }, nullptr},
    {"video_ads_ticket", Json::Map, Source::Data, Modes::Both, Before::Nothing, OnFalse::Ignored,
     [](S& s, V v) { return s.getVideoAdsTicketManager()->loadModelFromServer(asKWMap(v)); },
     [](S& s) { s.getVideoAdsTicketManager()->CreateModel(); }},
};

// The mystery offer is configured with the game constants rather than sent in the player's data,
// so that row reads from another map.
KWMap* sourceOf(const Section& section, KWMap* data) {
  if (section.source == Source::MysteryBoxConfig) return TKGameConstants::sharedGameConstants()->getmysteryBoxConfigMap();
  return data;
}

// Reads the rows in order and stops at the first one that must fail the load. The userLoaded flag
// belongs to the caller, so a failure noted in one row can be acted on by a later one.
template <size_t N>
bool readSections(const Section (&sections)[N], TKGameState& state, KWMap* data, bool& userLoaded) {
  for (const Section& section : sections) {
    if (section.before == Before::CheckUserThenEmptyStorages) {
      // Checked before the storages are emptied, so a reply with a bad user leaves their contents
      // alone.
      if (!userLoaded) return false;
      // Both storages are cleared here even if the sections are missing, so items from an earlier
      // load do not mix with the new ones.
      TKBarnManager::sharedBarnManager()->emptyStorage();
      TKStorageManager::sharedStorageManager()->emptyStorage();
    }
    // Outside the own farm mode such a row is passed over completely, including its ifMissing
    // step.
    if (section.modes == Modes::OwnFarmOnly && state.getGameMode() != kGameModeOwnFarm) continue;
    const TKStateSection<TKGameState> row{section.key, section.type, section.read, section.ifMissing};
    // Anything but Failed moves on to the next row, so a missing section is not an error in
    // itself.
    if (row.readFrom(sourceOf(section, data), state, "TKGameState") != TKSectionRead::Failed) continue;
    if (section.onFalse == OnFalse::FailsLoad) return false;
    if (section.onFalse == OnFalse::FailsAfterOffers) userLoaded = false;
  }
  return true;
}

}  // namespace

// Runs the local-file write on the engine scheduler for the game state.
class TKGameState::FileWriteTimer : public engine::Ref {
 public:
  // Keeps a plain pointer: retaining the owner would form a cycle, since the game state holds this
  // timer.
  explicit FileWriteTimer(TKGameState* owner) : m_owner(owner) {}
  void tick(float dt) { m_owner->saveGameState(dt); }

 private:
  TKGameState* m_owner;  // owns the timer and unschedules it before it goes
};

// Shared by timed writes, writes before a post and deletions; whichever finds it set backs off
// instead of waiting.
bool TKGameState::gameStateFileIOOperationInProgress_ = false;

TKGameState* TKGameState::sharedGameState() {
  return sShared.get([] { return new TKGameState(); });
}

// For callers that must not create a state by asking, such as a restart that wants the old user
// id.
TKGameState* TKGameState::existingGameState() { return sShared.existing(); }

void TKGameState::purgeSharedInstance() { sShared.purge(); }

// Builds the managers up front so that they can be used before any reply arrives. The user for
// visits is left to initializeManagers, which runs at the start of an own-farm load.
TKGameState::TKGameState() {
  ensure(m_userStats);
  ensure(m_user);
  ensureFeatureManagers();
  ensure(m_newsPaperManager);
  ensure(m_gameStateHandler);
  ensure(m_playerRankManager);
  ensure(m_messageController);
  ensure(m_videoAdsTicketManager);
}

TKGameState::~TKGameState() {
  // Stopped first, because the timer calls back into this object and the post handler is released
  // just below.
  stopPostMechanism();
  if (m_neighborVisitManager) m_neighborVisitManager->unschedualAllSelectors();
  // After a flush these members are already empty, so this is a second pass; the drops that follow
  // cover what a flush keeps.
  releaseFlushed();
  drop(m_voucherManager);
  drop(m_playerRankManager);
  drop(m_videoAdsTicketManager);
  drop(m_neighbourState);
  drop(m_fileWriteTimer);
  // Takes the dying object out of the slot, so that sharedGameState does not hand out a dangling
  // pointer.
  sShared.forget(this);
}

// Called before each own-farm load, since a flush or a finished visit may have dropped some of
// these members.
void TKGameState::initializeManagers() {
  ensureFeatureManagers();
  ensure(m_visitUser);
}

void TKGameState::ensureFeatureManagers() {
  m_scene.create();
  ensure(m_awardManager);
  ensure(m_popUpManager);
  ensure(m_ordersManager);
  ensure(m_voucherManager);
  ensure(m_rateUsManager);
  ensure(m_tutorialManager);
  ensure(m_moleMineManager);
  ensure(m_inventoryManager);
  ensure(m_mysteryBoxManager);
  ensure(m_socialQuestManager);
  ensure(m_specialOfferManager);
  ensure(m_mysteryOfferManager);
  ensure(m_shopStateManager);
  ensure(m_specialItemsSaleManager);
}

bool TKGameState::loadGameStateFromServer(KWMap* response) {
  KWMap* data = response ? asKWMap(response->getValueForKey("data")) : nullptr;
  // The reply is checked before anything is changed: without a data map holding a user map the
  // load returns false and the managers keep what they had.
  if (!data || !asKWMap(data->getValueForKey("user"))) {
    KWLog::log("\n LOG: TKGameState:: the reply holds no game state");
    return false;
  }
  if (m_gameMode == kGameModeVisitingNeighbour) {
    // The neighbour state of an earlier visit is replaced, so nothing from one farm carries over
    // to the next. The player's own managers are not touched by this branch.
    drop(m_neighbourState);
    ensure(m_neighbourState);
    return m_neighbourState->loadGameStateFromServer(response);
  }
  initializeManagers();
  // A false result ends here, before the shop and train calls below, which need the loaded
  // sections.
  if (!loadOwnState(data)) return false;
  m_scene.roadsideShop()->loadAvaliableSoltsFromModel();
  m_scene.roadsideShop()->getShopSlotItemsFromServer();
  m_scene.trainOrders()->sendServerCallToLoadOrders();
  return true;
}

bool TKGameState::loadOwnState(KWMap* data) {
  bool userLoaded = true;
  // The three parts run from left to right and the first failure skips the others. A failed user
  // section is caught inside the first part, so the farm scene is not loaded for it.
  return readSections(kEarlySections, *this, data, userLoaded) && m_scene.loadSections(data, false, "TKGameState") &&
         readSections(kLateSections, *this, data, userLoaded);
}

// Builds an id from the user id and a running number, then moves the number on. With user id abc
// and a maximum of 7 the result is abc_7, and the next call gives abc_8.
std::string TKGameState::getClientId(bool visiting) {
  TKUser* user = visiting ? m_visitUser.get() : m_user.get();
  if (!user) return "";
  const int32_t number = user->getObjectMaxId();
  // Advanced before the text is built, so two calls in a row for the same user get different
  // numbers.
  user->setObjectMaxId(number + 1);
  const std::string userId = user->getUserId();
  // Sixteen spare characters cover the underscore, a 32-bit number of at most 11 characters with
  // its sign, and the terminating zero.
  std::string text(userId.size() + 16, '\0');
  const int length = std::snprintf(&text[0], text.size(), "%s_%d", userId.c_str(), static_cast<int>(number));
  // Cuts the buffer to the length snprintf reports, which leaves out the zero; an error gives an
  // empty id.
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

// Needs both the mode and a loaded neighbour, so between choosing a visit and its reply the
// getters built on it still answer for the own farm.
bool TKGameState::visiting() const { return m_gameMode == kGameModeVisitingNeighbour && m_neighbourState; }

const TKFarmSceneManagers& TKGameState::visitScene() const {
  // Returns a reference into whichever state applies; one taken during a visit ends with the
  // neighbour state.
  return visiting() ? m_neighbourState->scene() : m_scene;
}

TKVideoAdsTicketManager* TKGameState::getVideoAdsTicketManager() const {
  return m_neighbourState ? nullptr : m_videoAdsTicketManager.get();
}

TKGameStateHandler* TKGameState::getGameStateHandler() {
  // A flush drops the handler, so it is created again on demand.
  ensure(m_gameStateHandler);
  return m_gameStateHandler.get();
}

TKNeighborVisitManager* TKGameState::getNeighborManager() {
  ensure(m_neighborVisitManager);
  return m_neighborVisitManager.get();
}

int TKGameState::getIsLiked() const { return m_neighbourState ? m_neighbourState->getIsLiked() : 0; }

int TKGameState::getIsFollowing() const { return m_neighbourState ? m_neighbourState->getIsFollowing() : 0; }

void TKGameState::setIsFollowing(bool following) {
  // Without a neighbour state the value is discarded.
  if (m_neighbourState) m_neighbourState->setIsFollowing(following);
}

int TKGameState::getFollowCount() const { return visiting() ? m_neighbourState->getFollowCount() : m_ownFollowCount; }

bool TKGameState::getNeighbourLiked() const { return visiting() ? m_neighbourState->getNeighbourLiked() : m_ownLiked; }

void TKGameState::setNeighbourLiked(bool liked) {
  // Ignored outside a visit; the player's own value is not changed through this setter.
  if (visiting()) m_neighbourState->setNeighbourLiked(liked);
}

TKUser* TKGameState::getNeighborUser() const { return visiting() ? m_neighbourState->getUser() : nullptr; }

bool TKGameState::resetNeighborGameState() {
  // With the neighbour gone, visiting() turns false at once, even if the game mode has not been
  // changed yet.
  drop(m_neighbourState);
  drop(m_visitUser);
  return true;
}

void TKGameState::startPostMechanism() {
  getGameStateHandler()->startPostMechanism();
  // A second start still reaches the post handler but does not schedule another file timer.
  if (m_fileWriteTimerScheduled) return;
  // The timer object survives a stop and is reused; the flag, not the pointer, tells whether it is
  // scheduled.
  if (!m_fileWriteTimer) m_fileWriteTimer = engine::RefPtr<FileWriteTimer>::adopt(new FileWriteTimer(this));
  const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getDeltaFileWriteInterval());
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKGameState::FileWriteTimer::tick), m_fileWriteTimer.get(), interval,
      engine::Scheduler::kRepeatForever, 0.0f, false);
  m_fileWriteTimerScheduled = true;
}

void TKGameState::stopPostMechanism() {
  // Tests the member instead of calling getGameStateHandler, which would create a handler during
  // the tear-down.
  if (m_gameStateHandler) m_gameStateHandler->stopPostMechanism();
  if (!m_fileWriteTimerScheduled) return;
  // The scheduler may already be gone at shutdown, and asking for the existing one avoids building
  // it again.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) {
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKGameState::FileWriteTimer::tick), m_fileWriteTimer.get());
  }
  m_fileWriteTimerScheduled = false;
}

int TKGameState::getPostDataStatus() const { return m_gameStateHandler ? m_gameStateHandler->getPostDataStatus() : 0; }

void TKGameState::saveGameState(float dt) {
  (void)dt;
  KWLog::log("CostOptimization :::: Saving game state Called");
  // A skipped tick loses nothing, because the changes stay in the delta manager and the timer
  // comes round again.
  if (gameStateFileIOOperationInProgress_) {
    KWLog::log("CostOptimization :::: File IO operation currently in progress");
    return;
  }
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  if (!delta->isDeltaAvailable()) {
    KWLog::log("CostOptimization :::: No Delta available to write");
    return;
  }
  // Overwriting the file now would lose the body being posted if the connection broke before the
  // reply.
  if (m_gameStateHandler && m_gameStateHandler->isOwnFarmPostInFlight()) {
    // The file holds the body of the post in flight until its reply; these changes follow it.
    KWLog::log("CostOptimization :::: A post is in flight");
    return;
  }
  // The map is adopted, so the reference that comes with it ends with this function.
  KWRef<KWMap> body = KWRef<KWMap>::adopt(delta->getCurrentDelta());
  writeLocalFileOnce(body.get());
}

// Puts a body on disk for a post. False means it was not stored: there was no body, another file
// operation was running, or the write failed.
bool TKGameState::saveGameStateForPost(KWMap* body) {
  if (gameStateFileIOOperationInProgress_ || !body) return false;
  return writeLocalFileOnce(body);
}

bool TKGameState::writeLocalFileOnce(KWMap* body) {
  // Raised for the whole write and lowered on the single way out, so a failed write does not block
  // later ones.
  gameStateFileIOOperationInProgress_ = true;
  const std::string text = KWJsonUtil::getStringFromMap(body);
  // An unchanged text is not written again; a failed write is tried again by the next tick.
  const bool written = text == m_lastWrittenFileText || writeLocalFile(text);
  // Set after success alone; remembering a failed text would make the next attempt look unchanged
  // and skip it.
  if (written) m_lastWrittenFileText = text;
  gameStateFileIOOperationInProgress_ = false;
  return written;
}

// Kept in the same directory as the real file, so the rename stays within one file system and
// replaces the file in one step.
std::string TKGameState::getLocalFileTempPath() { return getLocalFilePath() + ".tmp"; }

bool TKGameState::writeLocalFile(const std::string& text) {
  // Written beside the file, its digest stored, then renamed over it: a kill at any moment leaves
  // the old file with its digest, or the new one beside its digest, which the next start moves
  // into place. A cut write never leaves half a file.
  const std::string path = getLocalFilePath();
  const std::string temp = getLocalFileTempPath();
  // A failed write removes the partial temporary file and leaves the old file and its digest as
  // they were.
  if (!KWFileUtil::writeStringToFile(text, temp)) {
    KWLog::log("CostOptimization ::::: could not write %s", temp.c_str());
    std::remove(temp.c_str());
    return false;
  }
  std::string bytes;
  // The digest is taken from the bytes read back from disk, so it describes what was stored and
  // not just what was meant to be.
  if (!engine::FileUtils::getInstance()->getContents(temp, &bytes)) {
    KWLog::log("CostOptimization ::::: could not read back %s", temp.c_str());
    std::remove(temp.c_str());
    return false;
  }
  MD5 md5;
  const std::string digest = md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  // Fetched before the new digest replaces it, because both failure paths below need it to match
  // the old file again.
  const std::string previous = loader->getChecksumForLocalFile();
  KWUserDefaults* settings = KWUserDefaults::sharedInstance();
  loader->setChecksumForLocalFile(digest);
  settings->persist();
  // The rename waits for this flush. Renaming first could leave a new file beside an old digest if
  // the process ended in between.
  if (!settings->flush()) {
    KWLog::log("CostOptimization ::::: could not store the digest of %s", path.c_str());
    restoreLocalFileDigest(previous);
    std::remove(temp.c_str());
    return false;
  }
  // rename returns 0 on success; otherwise the old file is still in place and gets its digest
  // back.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    KWLog::log("CostOptimization ::::: could not replace %s", path.c_str());
    restoreLocalFileDigest(previous);
    std::remove(temp.c_str());
    return false;
  }
  // The change set is the player's state: the log names the file and its size only.
  KWLog::log("CostOptimization ::::: file path ::::: %s -- %zu bytes", path.c_str(), bytes.size());
  return true;
}

// The file in place is still the previous one: its digest goes back, on disk too when it can.
void TKGameState::restoreLocalFileDigest(const std::string& previous) {
  VGGameLoader::sharedInstance()->setChecksumForLocalFile(previous);
  KWUserDefaults::sharedInstance()->persist();
  KWUserDefaults::sharedInstance()->flush();
}

// The name is appended directly, so the directory path has to end with a separator.
std::string TKGameState::getLocalFilePath() { return KWFileUtil::getDocumentDirectoryPath() + "gamestate.json"; }

void TKGameState::deleteLocalFile() {
  // While a write is running the file is left in place, though the remembered text is still
  // cleared at the end.
  if (gameStateFileIOOperationInProgress_) {
    KWLog::log("CostOptimization :::: File deletion currently in progress");
  } else {
    gameStateFileIOOperationInProgress_ = true;
    KWLog::log("CostOptimization ::: deleteLocalFile");
    const std::string path = getLocalFilePath();
    if (KWFileUtil::doFileExist(path)) {
      KWLog::log("CostOptimization ::: File Already Exist");
      if (KWFileUtil::deleteFileAtPath(path)) KWLog::log("CostOptimization ::: File Deleted");
    }
    gameStateFileIOOperationInProgress_ = false;
  }
  // The next write goes out even when the change set is the same as before.
  m_lastWrittenFileText.clear();
}

void TKGameState::resumePosting() {
  // Holds are counted, so two stops need two resumes. The check keeps an unmatched resume from
  // taking the count below zero.
  if (m_postingHolds == 0) {
    KWLog::log("\n LOG: TKGameState:: resumePosting without a stopPosting; ignored");
    return;
  }
  --m_postingHolds;
}

void TKGameState::flushGameState() {
  // The timers stop before the release, since their callbacks use the handler and managers dropped
  // below.
  stopPostMechanism();
  if (m_neighborVisitManager) m_neighborVisitManager->unschedualAllSelectors();
  releaseFlushed();
  // Empties the slot but does not delete this object: the caller still holds a pointer and
  // releases it after the flush.
  sShared.forget(this);
  // Without a loaded farm the counter goes to -1 and is stored at once; it returns to 0 when
  // gameCanRestartOnResume is called.
  TKGameRestartManager::getSharedInstance()->resetGameRestartCounter();
}

// The fixed release order of a flush; what it leaves out goes with the game state.
void TKGameState::releaseFlushed() {
  // Both a flush and the destructor run this list, so each drop must cope with a member that is
  // already empty.
  drop(m_popUpManager);
  drop(m_user);
  drop(m_userStats);
  m_scene.release();
  drop(m_ordersManager);
  drop(m_visitUser);
  drop(m_awardManager);
  drop(m_rateUsManager);
  drop(m_moleMineManager);
  drop(m_tutorialManager);
  drop(m_neighborVisitManager);
  drop(m_gameStateHandler);
  drop(m_newsPaperManager);
  drop(m_inventoryManager);
  drop(m_messageController);
  drop(m_mysteryBoxManager);
  drop(m_socialQuestManager);
  drop(m_specialOfferManager);
  drop(m_mysteryOfferManager);
  drop(m_shopStateManager);
  drop(m_specialItemsSaleManager);
}
