// TKQuestsPopUp: opening with the manager's list, the table and its scroll, the hint of a held
// stage marker, and closing.
#include "TKQuestsPopUp.h"

#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Common/TKCustomTableView.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKQuestManager.h"
#include "TKQuestsCell.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// Shows the manager's ordered achievements in a table and, on closing, brings the achievements
// building's notice into line with what is left to claim. getInstance reads the layout and calls
// initView, which takes the list, builds the table and scrolls to the first claimable row. The
// table then asks back for its row count and cells, both answered from m_rows, so the list must be
// set before the table is made. A held stage marker arrives through iconPressed and iconLifted,
// which show and hide the touched row's hint.
const engine::Color3B kStatusStroke(102, 53, 0);

TKQuestManager* quests() { return TKGameState::sharedGameState()->getQuestManager(); }

}  // namespace

TKQuestsPopUp* TKQuestsPopUp::getInstance() {
  TKQuestsPopUp* popUp = KWReadLayoutView<TKQuestsPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->backgroundSprite) TKUtil::exactFitResolution(popUp->backgroundSprite.get());
  popUp->setTouchEnabled(true);
  if (popUp->crossButtonMenu) popUp->crossButtonMenu->setHandlerPriority(kTouchPriority);
  if (popUp->questStatusLabel) popUp->questStatusLabel->enableStroke(kStatusStroke, kStatusStrokeWidth);
  // Runs after the layout is read, because it fills the status label and puts the table into
  // tableNode.
  popUp->initView();
  TKNodeText::setLocalisedText(popUp->titleLabel.get(), "ACHIEVEMENTS");
  TKTutorialManager* tutorial = TKTutorialManager::current();
  // The introduction is started on every opening until its step counts as done.
  if (tutorial && !tutorial->isDone(kTutorialStepAchievementsIntro)) tutorial->playTutorial(kTutorialStepAchievementsIntro);
  return popUp;
}

TKQuestsPopUp* TKQuestsPopUp::create() { return engine::createAutoreleased<TKQuestsPopUp>(); }

// Only the finger that holds a marker hides its hint; another finger's lift only counts.
TKQuestsPopUp::TKQuestsPopUp()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight), IconRelease::kHoldingFinger) {}

TKQuestsPopUp::~TKQuestsPopUp() {
  // The table takes its rows from this popup, so it is taken down together with it.
  if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
}

void TKQuestsPopUp::initView() {
  TKQuestManager* manager = quests();
  KWArray* rows = manager ? manager->getOrderedVGItems() : nullptr;
  // Without a manager or a built list the popup still opens, but with no table and no status line.
  if (!rows) return;
  // The popup holds its own reference, so the list it shows stays alive even if the manager lets
  // go of it.
  m_rows = KWRef<KWArray>::retain(rows);
  TKNodeText::setText(questStatusLabel.get(), manager->getQuestsStatusString());
  createTableView();
  // Has to follow createTableView, since scrolling does nothing while there is no table.
  scrollToClaimableIndex();
  // Progress is reported only in own-farm mode, and only by Amazon builds.
  const bool ownFarm = TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm;
  if (VGGameConfig::sharedInstance()->isAmazonBuild() && ownFarm) loadGameCircleAchievement();
}

void TKQuestsPopUp::loadGameCircleAchievement() {
  TKQuestManager* manager = quests();
  // The manager is tested in the loop's condition, so without one the body never runs.
  for (int i = 0; manager && m_rows && i < m_rows->count(); ++i) {
    auto* row = dynamic_cast<TKVGQuestItem*>(m_rows->getValueAtIndex(i));
    TKQuestModel* model = row ? manager->getModelForKey(row->getKey()) : nullptr;
    // Achievements without a model are skipped. For a timed one the last argument asks for all its
    // earlier stages, not just those the present count reaches.
    if (model) manager->reportToGameService(row, model, row->isTimeBased());
  }
}

// ---- the table ----

void TKQuestsPopUp::createTableView() {
  // Four cases: a table with rows is reloaded, a table whose list is empty is dropped, rows
  // without a table get one if the layout has tableNode, and with neither nothing happens.
  const bool hasRows = m_rows && m_rows->count() > 0;
  if (m_tableView && hasRows) {
    m_tableView->reloadData();
  } else if (m_tableView) {
    dropTableView();
  } else if (hasRows && tableNode) {
    makeTableView(tableNode.get(), kTablePriority);
  }
}

void TKQuestsPopUp::scrollToClaimableIndex() {
  TKQuestManager* manager = quests();
  if (!m_tableView || !manager) return;
  // The index is -1 when nothing is claimable and is passed on as it is. Rows call this again
  // after a claim, to bring the next claimable one into view.
  TKCustomTableView::scrollToIndex(m_tableView.get(), manager->getFirstClaimableQuestIndex(), kVisibleRows);
}

unsigned int TKQuestsPopUp::numberOfCellsInTableView(engine::TableView*) {
  return m_rows ? static_cast<unsigned>(m_rows->count()) : 0;
}

engine::TableViewCell* TKQuestsPopUp::createCellForIndex(engine::TableView* table, unsigned int index) {
  // The list is tested before the index, which must lie below its count; otherwise the table gets
  // no cell.
  if (!m_rows || index >= static_cast<unsigned>(m_rows->count())) return nullptr;
  auto* cell = reusedCell<TKQuestsCell>(table, this);
  if (!cell) return nullptr;
  // A reused cell may still show another achievement, so it is always filled again. An entry of
  // another type becomes null, for which updateCell returns early.
  cell->updateCell(dynamic_cast<TKVGQuestItem*>(m_rows->getValueAtIndex(static_cast<int>(index))));
  return cell;
}

// ---- touches ----

TKQuestsCell* TKQuestsPopUp::getTouchedCell() const { return touchedCellAs<TKQuestsCell>(); }

bool TKQuestsPopUp::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundSprite.get());
}

void TKQuestsPopUp::iconPressed() {
  SoundManager::sharedSoundManager()->playGrabEffect();
  enableQuestHintPanel(true);
}

void TKQuestsPopUp::iconLifted() { enableQuestHintPanel(false); }

void TKQuestsPopUp::enableQuestHintPanel(bool show) {
  // Set before the touched row is looked up, so the panel is hidden even when that row is gone.
  if (questHintBG) questHintBG->setVisible(show);
  TKQuestsCell* cell = getTouchedCell();
  if (!cell) return;
  // The row enlarges the marker its last touch test recorded and supplies the hint stored with it;
  // hiding sets all its markers back to normal size.
  cell->imageIconScaleUp(show);
  TKNodeText::setText(hintLabel.get(), cell->getQuestHintString());
}

// ---- closing ----

void TKQuestsPopUp::closeButtonPressed(engine::Ref*) {
  // Removing the popup from the manager may drop its last other reference, and the notice check
  // below still runs on this object.
  engine::RefPtr<TKQuestsPopUp> self = engine::RefPtr<TKQuestsPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeShownPopUp(this);
  hideBuildingNoticeWhenNothingClaimable();
}

void TKQuestsPopUp::hideBuildingNoticeWhenNothingClaimable() const {
  TKQuestManager* manager = quests();
  TKFarmManager* farm = TKGameState::sharedGameState()->getFarmManager();
  // A single claimable achievement is enough to leave the notice up; -1 means there is none.
  if (!manager || !farm || manager->getFirstClaimableQuestIndex() != -1) return;
  // The cast yields null when there is no such building or it is of another type, and then nothing
  // is changed.
  if (auto* building = dynamic_cast<TKUIFeaturedItem*>(farm->getFeatureItemForObjectType(kObjectTypeHome)))
    building->showNotificationSprite(false, "");
}

void TKQuestsPopUp::removePopUp() { removeFromParentAndCleanup(true); }

// ---- layout ----

engine::SEL_MenuHandler TKQuestsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Only selectors aimed at this popup are looked up; other targets get null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKQuestsPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
