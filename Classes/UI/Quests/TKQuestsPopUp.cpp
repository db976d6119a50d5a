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
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKQuestManager.h"
#include "TKQuestsCell.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

const engine::Color3B kStatusStroke(102, 53, 0);

void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

TKQuestManager* quests() { return TKGameState::sharedGameState()->getQuestManager(); }

}  // namespace

TKQuestsPopUp* TKQuestsPopUp::getInstance() {
  TKQuestsPopUp* popUp = KWReadLayoutView<TKQuestsPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->backgroundSprite) TKUtil::exactFitResolution(popUp->backgroundSprite.get());
  popUp->setTouchEnabled(true);
  if (popUp->crossButtonMenu) popUp->crossButtonMenu->setHandlerPriority(kTouchPriority);
  if (popUp->questStatusLabel) popUp->questStatusLabel->enableStroke(kStatusStroke, kStatusStrokeWidth);
  popUp->initView();
  setText(popUp->titleLabel.get(), TKUtil::localisedText("ACHIEVEMENTS"));
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (tutorial && !tutorial->isDone(kTutorialStepAchievementsIntro)) tutorial->playTutorial(kTutorialStepAchievementsIntro);
  return popUp;
}

TKQuestsPopUp* TKQuestsPopUp::create() { return engine::createAutoreleased<TKQuestsPopUp>(); }

bool TKQuestsPopUp::init() { return TKBasePopUp::init(); }

TKQuestsPopUp::~TKQuestsPopUp() {
  if (!m_tableView) return;
  m_tableView->setDataSource(nullptr);
  m_tableView->setDelegate(nullptr);
  m_tableView->removeFromParentAndCleanup(true);
}

void TKQuestsPopUp::initView() {
  TKQuestManager* manager = quests();
  KWArray* rows = manager ? manager->getOrderedVGItems() : nullptr;
  if (!rows) return;
  m_rows = KWRef<KWArray>::retain(rows);
  setText(questStatusLabel.get(), manager->getQuestsStatusString());
  createTableView();
  scrollToClaimableIndex();
  const bool ownFarm = TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm;
  if (VGGameConfig::sharedInstance()->isAmazonBuild() && ownFarm) loadGameCircleAchievement();
}

void TKQuestsPopUp::loadGameCircleAchievement() {
  TKQuestManager* manager = quests();
  for (int i = 0; manager && m_rows && i < m_rows->count(); ++i) {
    auto* row = dynamic_cast<TKVGQuestItem*>(m_rows->getValueAtIndex(i));
    TKQuestModel* model = row ? manager->getModelForKey(row->getKey()) : nullptr;
    if (model) manager->reportToGameService(row, model, row->isTimeBased());
  }
}

// ---- the table ----

void TKQuestsPopUp::createTableView() {
  const bool hasRows = m_rows && m_rows->count() > 0;
  if (m_tableView) {
    if (hasRows) {
      m_tableView->reloadData();
      return;
    }
    m_tableView->removeFromParentAndCleanup(true);
    m_tableView.reset();
    return;
  }
  if (!hasRows || !tableNode) return;
  m_tableView = engine::RefPtr<engine::TableView>::retain(engine::TableView::create(this, tableNode->getContentSize()));
  if (!m_tableView) return;
  m_tableView->setDelegate(this);
  m_tableView->setBounceable(true);
  m_tableView->setTouchEnabled(true);
  m_tableView->setPosition(engine::Point(0, 0));
  m_tableView->setClippingToBounds(true);
  m_tableView->setTouchPriority(kTablePriority);
  m_tableView->setVerticalFillOrder(engine::TableViewVerticalFillOrder::kTopDown);
  tableNode->addChild(m_tableView.get());
  m_tableView->reloadData();
}

void TKQuestsPopUp::scrollToClaimableIndex() {
  TKQuestManager* manager = quests();
  if (!m_tableView || !manager) return;
  TKCustomTableView::scrollToIndex(m_tableView.get(), manager->getFirstClaimableQuestIndex(), kVisibleRows);
}

engine::Size TKQuestsPopUp::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

engine::Size TKQuestsPopUp::cellSizeForIndex(engine::TableView* table, unsigned int) { return cellSizeForTable(table); }

unsigned int TKQuestsPopUp::numberOfCellsInTableView(engine::TableView*) {
  return m_rows ? static_cast<unsigned>(m_rows->count()) : 0;
}

engine::TableViewCell* TKQuestsPopUp::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
  return createCellForIndex(table, idx);
}

engine::TableViewCell* TKQuestsPopUp::createCellForIndex(engine::TableView* table, unsigned int index) {
  if (!m_rows || index >= static_cast<unsigned>(m_rows->count())) return nullptr;
  auto* cell = dynamic_cast<TKQuestsCell*>(table ? table->dequeueCell() : nullptr);
  if (!cell) cell = TKQuestsCell::getInstance(this);
  if (!cell) return nullptr;
  cell->updateCell(dynamic_cast<TKVGQuestItem*>(m_rows->getValueAtIndex(static_cast<int>(index))));
  return cell;
}

// ---- touches ----

void TKQuestsPopUp::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKQuestsPopUp::touchInTable(engine::Touch* touch) const {
  if (!m_tableView || !tableNode || !backgroundSprite) return false;
  const engine::Rect background = backgroundSprite->getBoundingBox();
  const engine::Rect node = tableNode->getBoundingBox();
  const float scale = backgroundSprite->getScale();
  const engine::Point at = tableNode->getPosition();
  const engine::Rect area(at.x + background.origin.x, at.y + background.origin.y, node.size.width * scale,
                          node.size.height * scale);
  return area.containsPoint(touch->getLocation());
}

bool TKQuestsPopUp::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (++m_touchCount > 1) return true;
  m_pressingTouch = touch->getID();
  if (!touchInTable(touch)) return true;
  auto* cell = dynamic_cast<TKQuestsCell*>(TKCustomTableView::getCellForTouch(m_tableView.get(), touch));
  if (!cell || !cell->cellIconTouched(TKCustomTableView::convertTouchToCellRect(m_tableView.get(), touch))) {
    m_touchedCell.reset();
    return true;
  }
  m_touchedCell = cell;
  SoundManager::sharedSoundManager()->playGrabEffect();
  enableQuestHintPanel(true);
  return true;
}

// Only the finger that held a marker hides its hint; another finger's lift only counts.
void TKQuestsPopUp::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  --m_touchCount;
  if (!m_touchedCell || touch->getID() != m_pressingTouch) return;
  enableQuestHintPanel(false);
  m_touchedCell.reset();
}

void TKQuestsPopUp::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

void TKQuestsPopUp::enableQuestHintPanel(bool show) {
  if (questHintBG) questHintBG->setVisible(show);
  TKQuestsCell* cell = m_touchedCell.get();
  if (!cell) return;
  cell->imageIconScaleUp(show);
  setText(hintLabel.get(), cell->getQuestHintString());
}

// ---- closing ----

void TKQuestsPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKQuestsPopUp> self = engine::RefPtr<TKQuestsPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeShownPopUp(this);
  hideBuildingNoticeWhenNothingClaimable();
}

void TKQuestsPopUp::hideBuildingNoticeWhenNothingClaimable() const {
  TKQuestManager* manager = quests();
  TKFarmManager* farm = TKGameState::sharedGameState()->getFarmManager();
  if (!manager || !farm || manager->getFirstClaimableQuestIndex() != -1) return;
  if (auto* building = dynamic_cast<TKUIFeaturedItem*>(farm->getFeatureItemForObjectType(kObjectTypeHome)))
    building->showNotificationSprite(false, "");
}

void TKQuestsPopUp::removePopUp() { removeFromParentAndCleanup(true); }

// ---- layout ----

engine::SEL_MenuHandler TKQuestsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKQuestsPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKQuestsPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "tableNode", node, tableNode) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite", node, backgroundSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "questStatusLabel", node, questStatusLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "crossButtonMenu", node, crossButtonMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "questHintBG", node, questHintBG) ||
         KW_BIND_LAYOUT_MEMBER(name, "hintLabel", node, hintLabel);
}
