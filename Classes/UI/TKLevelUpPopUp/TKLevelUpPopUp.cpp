// TKLevelUpPopUp: building the list and the table, the held icon's information box, confetti,
// closing with the wall post, and the follow-up work once the popup is removed.
#include "TKLevelUpPopUp.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Levels/TKLevelUpCellInfo.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKLevelUpCell.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "platform/os/os.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/marketing/TKMarketingAPIManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// Levels whose arrival the partner SDK hears ("ReachLevel2" to "ReachLevel4").
constexpr int kFirstPartnerLevel = 2;
constexpr int kLastPartnerLevel = 4;
// Unlike the partner's range, this is a single level: reportLevelReached tests it for equality.
constexpr int kFiksuLevel = 5;
// The level whose close opens the bread maker's note.
constexpr int kBreadNoteLevel = 2;

TKGameState* state() { return TKGameState::sharedGameState(); }

bool onOwnFarm() { return state()->getGameMode() == kGameModeOwnFarm; }

// Without a user the level is 0, which differs from kBreadNoteLevel and so starts no tutorial.
int playerLevel() {
  TKUser* user = state()->getUser();
  return user ? user->getLevel() : 0;
}

// Which SDKs hear the levels reached, read once per list.
struct LevelReports {
  bool partner = false;
  bool tapjoy = false;
  bool fiksu = false;
  bool mat = false;
};

LevelReports enabledReports() {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // The values are matched to the fields of LevelReports by position. All of them are bool, so
  // reordering the fields would mix up the SDKs without any compile error.
  return {config->isTesseraIntegrated(), config->isTapJoyIntegrated(), config->isFiksuIntegrated(),
          config->isMatIntegrated()};
}

// Each SDK has its own filter. Level 3 goes to the partner as "ReachLevel3" but not to Fiksu;
// level 5 goes to Fiksu as "REACHED_LEVEL_5" but not to the partner. MAT hears of every level
// passed in here, and Tapjoy of those that have a configured value.
void reportLevelReached(const LevelReports& reports, int level) {
  const std::string number = std::to_string(level);
  if (reports.partner && level >= kFirstPartnerLevel && level <= kLastPartnerLevel)
    TesseraX::sharedInstance()->logEvent("ReachLevel" + number);
  if (reports.tapjoy) {
    const std::string value = VGGameConfig::sharedInstance()->getTapJoyEventValueForKey("reach_level" + number);
    // An empty value means that no Tapjoy action is configured for this level.
    if (!value.empty()) KWUtil::tapjoyPPEActionComplete(value);
  }
  const std::string name = "REACHED_LEVEL_" + number;
  if (reports.fiksu && level == kFiksuLevel) TKMarketingAPIManager::trackFiksuEvent(name);
  if (reports.mat)
    TKMarketingAPIManager::measureMATAcheivementAction(name, SLCSocialWrapper::sharedInstance()->getUser(), level);
}

}  // namespace

// Builds a complete popup: list, texts, table and opening timeline. The work is not only visual,
// because initView also reports the levels to the SDKs and tops up the orders, so each call
// repeats those effects. Closing runs through removeCurrentPopUp, and the follow-up tutorials
// start in removePopUp.
TKLevelUpPopUp* TKLevelUpPopUp::getInstance(int newLevel, int oldLevel) {
  TKLevelUpPopUp* popUp = KWReadLayoutView<TKLevelUpPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->m_newLevel = newLevel;
  popUp->m_oldLevel = oldLevel;
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  popUp->setTouchEnabled(true);
  if (popUp->crossMenu) popUp->crossMenu->setHandlerPriority(kTouchPriority);
  // Must come before createTableView, which takes the table's priority and the choice between a
  // table and a plain text from the list built here.
  popUp->initView(newLevel, oldLevel);
  popUp->createTableView();
  // The manager tells the popup of the timeline's end once it is on stage (see onEnter).
  if (popUp->keepLayoutAnimationManager(popUp))
    popUp->getAnimationManager()->runAnimationsForSequenceNamed(kDefaultTimeline);
  return popUp;
}

TKLevelUpPopUp* TKLevelUpPopUp::create() { return engine::createAutoreleased<TKLevelUpPopUp>(); }

// Only the finger that pressed an icon lets it go; a second finger's lift only counts.
TKLevelUpPopUp::TKLevelUpPopUp()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight), IconRelease::kHoldingFinger) {}

TKLevelUpCell* TKLevelUpPopUp::getPressedCell() const { return touchedCellAs<TKLevelUpCell>(); }

TKLevelUpPopUp::~TKLevelUpPopUp() {
  // playConfettiEffect is registered with the scheduler directly, so bursts still outstanding are
  // cancelled here. Otherwise the scheduler could call a popup that no longer exists.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKLevelUpPopUp::playConfettiEffect), this);
  stopListeningToAnimationManager();
}

// The manager retains its delegate: the popup is its delegate only while on stage, so a popup
// closed before "default" ends hears nothing and the cycle through its user object breaks.
void TKLevelUpPopUp::onEnter() {
  TKBasePopUp::onEnter();
  listenToAnimationManager();
}

void TKLevelUpPopUp::onExit() {
  stopListeningToAnimationManager();
  TKBasePopUp::onExit();
}

// ---- the list ----

void TKLevelUpPopUp::initView(int newLevel, int oldLevel) {
  if (!m_entries) m_entries = KWMakeRef<KWArray>();
  // Emptied first, so that a second call rebuilds the list instead of adding to it.
  m_entries->emptyVector();
  m_newLevel = newLevel;
  int coins = 0;
  int gems = 0;
  KWRef<KWMap> merged = KWMakeRef<KWMap>();
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  const LevelReports reports = enabledReports();
  // Starts one above the old level: going from 4 to 6 handles 5 and 6, so the level the player
  // already had is not counted again. With equal levels the loop does not run, and the list stays
  // empty.
  for (int level = oldLevel + 1; level <= newLevel; ++level) {
    reportLevelReached(reports, level);
    coins += levels->getRewardCoinsForLevel(level);
    gems += levels->getRewardBucksForLevel(level);
    mergeEntriesOfLevel(level, merged.get());
  }
  // The map keeps its keys in ascending byte order.
  for (const auto& entry : *merged) m_entries->addValue(entry.second);
  TKNodeText::setLocalisedText(titleLabel.get(), "LEVEL_UP_UI_TITLE");
  TKNodeText::setText(
      newLevelLabel.get(),
      KWLocaleManager::formatText("%s %d", {TKUtil::localisedText("LEVEL_UP_UI_MESSAGE"), std::to_string(newLevel)}));
  TKLevelController::sharedTKLevelController()->updateShopCountAndFlags();
  // Added after the unlocked items, so coins and gems close the list whatever their keys are.
  appendRewardEntries(coins, gems);
  topUpOrdersBoard();
}

// Counts of an item unlocked at several levels add up in its first entry.
void TKLevelUpPopUp::mergeEntriesOfLevel(int level, KWMap* merged) const {
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  // adopt takes over the reference the call returns, and the map is released when this method
  // ends.
  KWRef<KWMap> unlocked = KWRef<KWMap>::adopt(levels->getUnlockedDtoItemsForLevelR(level));
  // A level that unlocks nothing also skips the bubble count update at the end.
  if (!unlocked || unlocked->count() == 0) return;
  for (const auto& [key, value] : *unlocked) {
    auto* entry = dynamic_cast<TKLevelUpCellInfo*>(value);
    if (key.empty() || !entry) continue;
    if (auto* earlier = dynamic_cast<TKLevelUpCellInfo*>(merged->getValueForKey(key))) {
      // Two of an item at level 5 and one at level 6 become one entry with a count of 3. Only the
      // count changes; text, picture and the new mark stay those of the lowest level, because
      // initView goes through the levels in ascending order.
      earlier->setCount(earlier->getCount() + entry->getCount());
    } else {
      merged->setKeyValue(key, entry);
    }
  }
  levels->updateBubbleCountOnShopForLevel(level);
}

// The amounts are totals over all levels gained: 100 coins for one level and 150 for the next show
// as a single entry of 250. A total of zero adds no entry.
void TKLevelUpPopUp::appendRewardEntries(int coins, int gems) {
  if (coins > 0) {
    KWRef<TKLevelUpCellInfo> entry = KWMakeRef<TKLevelUpCellInfo>(coins, TKUtil::localisedText("COINS_TEXT"),
                                                                  "large_coin_icon.png", false, TKItemKey::kCoins);
    m_entries->addValue(entry.get());
  }
  if (gems > 0) {
    KWRef<TKLevelUpCellInfo> entry = KWMakeRef<TKLevelUpCellInfo>(gems, TKUtil::localisedText("GEMS"),
                                                                  "large_gem_icon.png", false, TKItemKey::kGems);
    m_entries->addValue(entry.get());
  }
}

// Runs while the popup is being built; the board itself is refreshed later, by updateOrdersBoard
// in removePopUp.
void TKLevelUpPopUp::topUpOrdersBoard() const {
  TKOrdersManager* orders = state()->getOrdersManager();
  if (!orders) return;
  KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders->getFilledPosMapR());
  orders->addOrderToMapIfAvailable(filled.get());
}

TKLevelUpCellInfo* TKLevelUpPopUp::getEntry(int index) const {
  // Answers null beyond the end, which lets createCellForIndex ask for a full row every time. With
  // four entries and three to a row, the second row asks for 3, 4 and 5 and gets one entry and two
  // empty slots.
  if (!m_entries || index < 0 || index >= m_entries->count()) return nullptr;
  return dynamic_cast<TKLevelUpCellInfo*>(m_entries->getValueAtIndex(index));
}

// ---- the table ----

void TKLevelUpPopUp::createTableView() {
  // With nothing to list, the popup shows a text in place of the table.
  if (!m_entries || m_entries->count() == 0) {
    TKNodeText::setLocalisedText(unlockDescLabel.get(), "UPDATED_UNBLOCK");
    return;
  }
  // Keeps an existing table, and makes none when the layout has no node to hold it.
  if (m_tableView || !tableNode) return;
  // The table's priority depends on whether the entries exceed kStillEntries, the limit up to
  // which the list counts as still.
  makeTableView(tableNode.get(), m_entries->count() > kStillEntries ? kScrollingTablePriority : kStillTablePriority);
}

unsigned int TKLevelUpPopUp::numberOfCellsInTableView(engine::TableView*) {
  const int count = m_entries ? m_entries->count() : 0;
  return rowsFor(count, kEntriesPerRow);
}

engine::TableViewCell* TKLevelUpPopUp::createCellForIndex(engine::TableView* table, unsigned int row) {
  auto* cell = reusedCell<TKLevelUpCell>(table);
  if (!cell) return nullptr;
  // With three entries to a row, row 2 starts at entry 6 and shows 6, 7 and 8. updateCell takes
  // exactly three entries, so kEntriesPerRow has to agree with TKLevelUpCell::kSlotCount.
  const int first = static_cast<int>(row) * kEntriesPerRow;
  cell->updateCell(getEntry(first), getEntry(first + 1), getEntry(first + 2));
  return cell;
}

// ---- touches ----

bool TKLevelUpPopUp::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundImage.get());
}

// Relies on the row's hit test having selected a slot already: both the scaling and the item key
// for the information box come from that selection.
void TKLevelUpPopUp::iconPressed() {
  TKLevelUpCell* cell = getPressedCell();
  cell->cellIconScaleDown(true);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    hud->showInformationBox(cell->getMetaKey(), kInformationViewDescription);
}

// The box goes even when the row left the table under the finger.
void TKLevelUpPopUp::iconLifted() {
  if (TKLevelUpCell* cell = getPressedCell()) cell->cellIconScaleDown(false);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

// ---- confetti ----

// The level-up sound plays at the end of any timeline; the confetti after "default".
void TKLevelUpPopUp::completedAnimationSequenceNamed(const char* name) {
  SoundManager::sharedSoundManager()->playLevelUpEffect();
  // Matches any timeline whose name contains "default", not just the exact name. A null name still
  // gets the sound, but no confetti.
  if (!name || std::string(name).find(kDefaultTimeline) == std::string::npos) return;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKLevelUpPopUp::playConfettiEffect), this, kConfettiInterval, kConfettiRepeats,
      kConfettiDelay, false);
}

void TKLevelUpPopUp::playConfettiEffect(float) {
  engine::ParticleSystem* burst = engine::ParticleSystem::create(TKAsset::kConfetti);
  if (!burst) return;
  const int k = static_cast<int>(os::lrand48() % kConfettiSpread);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  burst->setPosition(engine::Point(window.width / 2 - kConfettiLeft + static_cast<float>(k),
                                   window.height / 2 + static_cast<float>(k / 2)));
  addChild(burst);
}

// ---- closing ----

void TKLevelUpPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKLevelUpPopUp> self = engine::RefPtr<TKLevelUpPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const bool sharing = KWUserDefaults::sharedInstance()->getIntForKey(TKSettingLayer::kFacebookShareKey, 0) != 0;
  if (VGGameConfig::sharedInstance()->isPublisherBuild() && sharing && !isTrainOrderUnlock()) {
    TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
    return;
  }
  removeCurrentPopUp();
}

void TKLevelUpPopUp::onFacebookConnectSuccess() {
  engine::RefPtr<TKLevelUpPopUp> self = engine::RefPtr<TKLevelUpPopUp>::retain(this);
  // Posted before the removal, which sets off the follow-up work.
  TKLevelManager::sharedTKLevelManager()->postMessageOnFacebookWall();
  removeCurrentPopUp();
}

void TKLevelUpPopUp::onFacebookConnectFailed() {
  // Retained because the removal can drop the last other reference while this method is still
  // running. A failed connect closes the popup just as a successful one does, only without the
  // post.
  engine::RefPtr<TKLevelUpPopUp> self = engine::RefPtr<TKLevelUpPopUp>::retain(this);
  removeCurrentPopUp();
}

// A connect's answer may come after another popup was stacked over this one: only this popup is
// taken off the stack.
void TKLevelUpPopUp::removeCurrentPopUp() {
  if (TKPopUpManager* manager = state()->getPopUpManager()) manager->removeShownPopUp(this);
}

// True on the player's own farm from the moment train orders are enabled until the first ones are
// generated. closeButtonPressed and removePopUp both ask it, so the skipped wall post and the
// tutorial follow the same condition.
bool TKLevelUpPopUp::isTrainOrderUnlock() const {
  if (!onOwnFarm()) return false;
  TKTrainOrdersManager* train = state()->getOwnTrainOrdersManager();
  return train && train->isTrainOrdersEnabled() && !train->isOrdersGenerated();
}

void TKLevelUpPopUp::removePopUp() {
  engine::RefPtr<TKLevelUpPopUp> self = engine::RefPtr<TKLevelUpPopUp>::retain(this);
  // The popup leaves the stage before the notices and tutorials below begin, so they do not start
  // underneath it. The reference held in self keeps the object alive for the member calls that
  // follow.
  removeFromParentAndCleanup(true);
  if (onOwnFarm()) showMailBoxNotice();
  auto* truck = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(TKItemKey::kTruck));
  // The -1 stands for a missing truck product; the test below checks the pointer as well, so the
  // truck is never reset without one.
  const int truckLevel = truck ? truck->getVisibleFromLevel() : -1;
  // Read from the user and not from m_newLevel, so the follow-up goes by the level the player has
  // at the time of closing.
  const int level = playerLevel();
  playLevelTutorials(level);
  // Happens only at the exact level where the truck becomes visible; at later levels its position
  // is left alone.
  if (truck && level == truckLevel) TKOrderTruck::sharedInstance()->resetTruckPosition(kTKtruckArriving);
  if (isTrainOrderUnlock()) state()->getOwnTrainOrdersManager()->playTutorial();
  if (TKOrdersManager* orders = state()->getOrdersManager()) orders->updateOrdersBoard();
}

void TKLevelUpPopUp::showMailBoxNotice() const {
  if (TKMainController* controller = TKMainController::getMainController()) controller->setVisibilityOfMailBoxBlinking();
}

void TKLevelUpPopUp::playLevelTutorials(int level) const {
  if (level != kBreadNoteLevel) return;
  TKTutorialManager* tutorial = TKTutorialManager::current();
  // The note plays once, as a finished step is not repeated, whereas the analytics entry below is
  // logged whether or not the note was played.
  if (tutorial && !tutorial->isDone(kTutorialStepBreadNote)) tutorial->playTutorial(kTutorialStepBreadNote);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials("V120_LEVEL2");
}

// ---- layout ----

engine::SEL_MenuHandler TKLevelUpPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Selectors aimed at other targets get null here. The name in the table must equal the one in
  // the layout document, or the close button would have no handler.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKLevelUpPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
