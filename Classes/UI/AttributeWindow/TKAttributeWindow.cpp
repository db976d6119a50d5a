// TKAttributeWindow: opening, content from the kind controllers, paging, the timer and speed-up,
// the maker output panel, placement beside the object and the window's touches.
#include "TKAttributeWindow.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/UI/Operations/TKAnimalOperationController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Operations/TKCropOperationController.h"
#include "Classes/UI/Operations/TKDecorationOperationController.h"
#include "Classes/UI/DeleteConfirm/TKDeleteObjectConfirm.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/UI/Operations/TKMakerOperationController.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/UI/Operations/TKManipulationOperation.h"
#include "Classes/UI/Operations/TKMoleMineOperationController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/Operations/TKObstacleOperationController.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/Operations/TKOperationFactory.h"
#include "TKOutputSprite.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Operations/TKTreeOperationController.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr const char* kLayoutFile = "TKAttributeWindow.ccbi";
constexpr int kSpeedUpTutorialSteps[] = {17, 21};

// Operation layout: column A at x 290, column B (the fourth and fifth of a page) at x 163.
constexpr float kColumnAX = 290;
constexpr float kColumnBX = 163;
constexpr float kColumnAStartY = 265;
constexpr float kColumnARaisedY = 270;
constexpr float kColumnBStartY = 340;
constexpr float kRowStep = 100;
const engine::Point kDragArrowOffset(33, -29);
constexpr float kDragArrowScale = 0.72f;

// Output panel.
constexpr float kSlotStartX = 450;
constexpr float kSlotY = 230;
constexpr float kSlotRowStartX = 540;
constexpr float kSlotStep = 90;
const engine::Point kFirstSlotPosition(431, 215);
constexpr float kFirstSlotScale = 1.2f;
constexpr int kSlotsPerRow = 3;
constexpr int kSlotsPerRowLarge = 5;
constexpr int kLargeMakerSlots = 10;

// Progress bar body width at 100 percent.
constexpr float kGrowbarWidth = 160;

// Vertical scale of the small background for one, two or three operations on a page.
constexpr float kSmallBgScales[] = {0.4f, 0.75f, 1.1f};

// The manipulation buttons in display order.
struct ManipulationButton {
  const char* image;
  tk_kManipulationType type;
  bool (*offered)(TKUIObject*);
};
const ManipulationButton kManipulationButtons[] = {
    {"inventory_n.png", kManipulationToInventory, [](TKUIObject* o) { return o->getIsInventoryMovable(); }},
    {"trash_n.png", kManipulationDelete, [](TKUIObject* o) { return o->getIsDeletable(); }},
    {"rotation_button_simple.png", kManipulationRotate, [](TKUIObject* o) { return o->getIsRotatable(); }},
};

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

bool shown(const engine::Node* node) { return node && node->isVisible(); }

void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

int32_t timerInt(KWMap* timer, const char* key) { return timer ? timer->getIntValueForKey(key, 0) : 0; }

// A speed-up is paid in coins for 2, else in gems; a slot in gems for 1, else in coins.
kGPremiumItemType speedUpCurrency(int currency) {
  return currency == kGPremiumItemTypeCoins ? kGPremiumItemTypeCoins : kGPremiumItemTypeGems;
}
kGPremiumItemType slotCurrency(int currency) {
  return currency == kGPremiumItemTypeGems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins;
}

TKMainController* mainController() { return TKMainController::getMainController(); }

}  // namespace

TKAttributeWindow* TKAttributeWindow::create() { return engine::createAutoreleased<TKAttributeWindow>(); }

TKAttributeWindow::~TKAttributeWindow() { releaseMemory(); }

bool TKAttributeWindow::init() {
  if (!engine::Layer::init()) return false;
  for (engine::RefPtr<engine::Array>* nodes : {&m_outputSprites, &m_dragArrows, &m_operationSprites}) {
    *nodes = engine::RefPtr<engine::Array>::retain(engine::Array::create());
  }
  return true;
}

float TKAttributeWindow::getWindowScale() {
  return (TKUtil::isTablet() ? 0.7f : 0.85f) * TKUtil::getScaleFactor();
}

int32_t TKAttributeWindow::getProratedPrice(int32_t cost, int32_t total, int32_t remaining) {
  // A process without length would divide by zero; it counts as one second long.
  const float length = static_cast<float>(std::max(total, 1));
  return static_cast<int32_t>(std::ceil(static_cast<float>(cost) / length * static_cast<float>(remaining)));
}

// ---- opening and content ----

TKAttributeWindow* TKAttributeWindow::getInstance(const engine::Point& point) {
  TKAttributeWindow* window = KWReadLayoutView<TKAttributeWindow>(kLayoutFile);
  if (!window) return nullptr;
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  window->m_object = moving ? moving : (controller ? controller->getSelectedObject() : nullptr);
  window->m_mode = moving ? kModeManipulation : kModeOperations;
  window->setTag(kTag);
  window->setZOrder(moving ? kMovingZOrder : kObjectZOrder);
  window->setTouchEnabled(true);
  if (moving && window->getManipulationOperationsCount() == 0) return window;
  if (window->makerNameLabel) window->makerNameLabel->enableStroke(engine::Color3B(0, 0, 0), 1.2f);
  const std::string waiting = KWLocaleManager::sharedInstance()->getValueForKey("WAITING");
  for (engine::LabelTTF* label :
       {window->outputWaitingLabel1.get(), window->outputWaitingLabel2.get(), window->outputWaitingLabel3.get()}) {
    if (!label) continue;
    label->enableStroke(engine::Color3B(0, 0, 0), 0.5f);
    label->setString(waiting);
  }
  window->populateUI(point, false);
  const float scale = getWindowScale();
  window->setScaleX(scale);
  window->setScaleY(scale);
  return window;
}

void TKAttributeWindow::populateUI(const engine::Point& point, bool keepPage) {
  m_keepPage = keepPage;
  if (m_mode == kModeOperations) {
    releaseMemory();
    generateOperationsArray(point);
  }
  renderAttributeWindow();
  adjustPosition(true);
}

namespace {
// The operation controller of the kind (held by controller) and its items; null for a kind
// without operations.
KWMap* operationItemsOf(int type, const engine::Point& point, bool keepPage, KWRef<TKOperationController>* controller) {
  KWMap* items = nullptr;
  switch (type) {
    case kObjectTypeCrop: {
      auto* crop = new TKCropOperationController();
      *controller = KWRef<TKOperationController>::adopt(crop);
      items = crop->getOperationItems();
      break;
    }
    case kObjectTypeMaker: {
      auto* maker = new TKMakerOperationController();
      *controller = KWRef<TKOperationController>::adopt(maker);
      items = maker->getOperationItems(keepPage);
      break;
    }
    case kObjectTypeDecoration:
    case kObjectTypeSpecialDecoration: {
      auto* decoration = new TKDecorationOperationController();
      *controller = KWRef<TKOperationController>::adopt(decoration);
      items = decoration->getOperationItems();
      break;
    }
    case kObjectTypeHabitat: {
      auto* animal = new TKAnimalOperationController(point);
      *controller = KWRef<TKOperationController>::adopt(animal);
      items = animal->getOperationItems();
      break;
    }
    case kObjectTypeTree: {
      auto* tree = new TKTreeOperationController();
      *controller = KWRef<TKOperationController>::adopt(tree);
      items = tree->getOperationItems();
      break;
    }
    case kObjectTypeObstacle: {
      auto* obstacle = new TKObstacleOperationController();
      *controller = KWRef<TKOperationController>::adopt(obstacle);
      items = obstacle->getOperationItems();
      break;
    }
    case kObjectTypeMoleMine: {
      auto* mine = new TKMoleMineOperationController();
      *controller = KWRef<TKOperationController>::adopt(mine);
      items = mine->getOperationItems();
      break;
    }
    default:
      return nullptr;
  }
  return items;
}
}  // namespace

void TKAttributeWindow::generateOperationsArray(const engine::Point& point) {
  if (!m_object) return;
  KWRef<TKOperationController> controller;
  KWMap* items = operationItemsOf(m_object->getObjectType(), point, m_keepPage, &controller);
  if (!items) return;
  m_itemsMap = KWRef<KWMap>::retain(items);
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  if (maker && maker->isConstructionComplete()) {
    show(makerNameLabel.get(), true);
    VGObject* row = VGObject::getObjectForKey(m_object->getobjectModel()->getStoreKey());
    setText(makerNameLabel.get(), row ? row->getName() : "");
    m_makerOutputs = maker->getMakerOperations();
    renderOutputPanel(maker->getAvailableSlots(), maker->canAddSlot());
  }
  m_timerMap = KWRef<KWMap>::retain(asKWMap(items->getValueForKey(TKOperationController::kTimerKey)));
  m_inputsMap = KWRef<KWMap>::retain(asKWMap(items->getValueForKey(TKOperationController::kInputsKey)));
  if (m_inputsMap && m_inputsMap->count() > 0) sortInputItems();
}

void TKAttributeWindow::sortInputItems() {
  m_sortedKeys = KWRef<KWArray>::adopt(m_inputsMap->getAllKeysN());
  std::vector<KWRef<KWObject>> keys;
  std::vector<int32_t> levels;
  for (KWObject* key : *m_sortedKeys) {
    keys.push_back(KWRef<KWObject>::retain(key));
    auto* text = dynamic_cast<KWString*>(key);
    auto* row = text ? dynamic_cast<VGProduct*>(VGObject::getObjectForKey(text->getValue())) : nullptr;
    levels.push_back(row ? row->getVisibleFromLevel() : 0);
  }
  // Bubble sort: items of equal level keep the map's key order.
  for (size_t end = keys.size(); end > 1; --end) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < end; ++i) {
      if (levels[i + 1] < levels[i]) {
        std::swap(levels[i], levels[i + 1]);
        std::swap(keys[i], keys[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
  m_sortedKeys = KWMakeRef<KWArray>();
  for (const KWRef<KWObject>& key : keys) m_sortedKeys->addValue(key.get());
}

void TKAttributeWindow::releaseMemory() {
  m_timerMap.reset();
  m_itemsMap.reset();
  m_inputsMap.reset();
  m_sortedKeys.reset();
  m_makerOutputs.reset();
  removeOutputPanelSprites();
  removePreviousOperationSprites();
}

// ---- rendering the operations ----

void TKAttributeWindow::renderAttributeWindow() {
  int count = 0;
  if (m_mode == kModeOperations) {
    count = m_sortedKeys ? m_sortedKeys->count() : 0;
    const engine::Color3B white(255, 255, 255);
    if (count > 0 && m_object && m_object->getIsMovable()) m_object->addBorders(white, false);
    if (m_timerMap && m_timerMap->count() > 0) {
      if (count == 0 && m_object) m_object->addBorders(white, false);
      renderTimerUI();
    } else {
      m_startTime = 0;
      m_totalTime = 0;
      show(speedUpTimerBg.get(), false);
    }
  } else {
    count = getManipulationOperationsCount();
  }
  if (count <= 0) return;
  if (count <= 3) {
    show(smallInputWindowBg.get(), true);
  } else {
    show(bigInputWindowBg.get(), true);
    if (count > kOperationsPerPage) enablePagingControls(count);
  }
  renderInputOperations();
}

void TKAttributeWindow::enablePagingControls(int count) {
  m_pageCount = std::min((count + kOperationsPerPage - 1) / kOperationsPerPage, kMaxPages);
  show(inputButtonsMenu.get(), true);
  show(page1Bullet.get(), true);
  if (page1Bullet) page1Bullet->selected();
  show(page2Bullet.get(), true);
  show(page3Bullet.get(), m_pageCount == kMaxPages);
  show(moreButton.get(), true);
}

void TKAttributeWindow::renderInputOperations() {
  removePreviousOperationSprites();
  addNewOperationSprites();
}

void TKAttributeWindow::removePreviousOperationSprites() {
  for (engine::Array* nodes : {m_operationSprites.get(), m_dragArrows.get()}) {
    if (!nodes) continue;
    while (!nodes->empty()) {
      auto* node = static_cast<engine::Node*>(nodes->lastObject());
      node->removeFromParentAndCleanup(true);
      nodes->removeObjectAtIndex(nodes->count() - 1);
    }
  }
}

void TKAttributeWindow::addNewOperationSprites() {
  const int count = m_mode == kModeOperations ? (m_sortedKeys ? m_sortedKeys->count() : 0)
                                              : getManipulationOperationsCount();
  if (!m_keepPage) {
    ++m_currentPage;
    if (m_currentPage > m_pageCount) m_currentPage = 1;
  }
  if (m_currentPage < 1) m_currentPage = 1;
  const int first = (m_currentPage - 1) * kOperationsPerPage;
  const int last = std::min(first + kOperationsPerPage - 1, count - 1);
  const int layoutCount = last - first + ((first == 0 || first == last) ? 1 : 0);
  float yA = kColumnAStartY;
  float yB = kColumnBStartY;
  if (layoutCount >= 1 && layoutCount <= 3 && smallInputWindowBg) {
    smallInputWindowBg->setScaleY(kSmallBgScales[layoutCount - 1]);
  }
  if (layoutCount == 1 || layoutCount > 3) yA = kColumnARaisedY;
  for (int i = first; i <= last; ++i) {
    engine::Point position;
    if (i % kOperationsPerPage >= 3) {
      position = engine::Point(kColumnBX, yB);
      yB += kRowStep;
    } else {
      position = engine::Point(kColumnAX, yA);
      yA += kRowStep;
    }
    engine::RefPtr<TKOperation> icon;
    if (m_mode == kModeOperations) {
      auto* key = dynamic_cast<KWString*>(m_sortedKeys->getValueAtIndex(i));
      if (!key) continue;
      const std::string image = m_inputsMap->getStringValueForKey(key->getValue(), "");
      icon = engine::RefPtr<TKOperation>::adopt(TKOperationFactory::createObjectR(key->getValue(), image, position));
      if (icon && icon->isEnabled()) createDragArrowSprite(position);
    } else {
      icon = engine::RefPtr<TKOperation>::retain(getManipulationMenuItemForIndex(i));
      if (icon) icon->initialPosition(position);
    }
    if (!icon) continue;
    addChild(icon.get(), 2);
    m_operationSprites->addObject(icon.get());
  }
}

int TKAttributeWindow::getManipulationOperationsCount() const {
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return 0;
  int count = 0;
  for (const ManipulationButton& button : kManipulationButtons) count += button.offered(moving) ? 1 : 0;
  return count;
}

TKOperation* TKAttributeWindow::getManipulationMenuItemForIndex(int index) const {
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return nullptr;
  for (const ManipulationButton& button : kManipulationButtons) {
    if (!button.offered(moving)) continue;
    if (index-- > 0) continue;
    TKManipulationOperation* made = TKManipulationOperation::spriteWithImageR(button.image);
    if (!made) return nullptr;
    made->setOperationType(button.type);
    made->setKey(TKItemKey::kCollect);
    return made;
  }
  return nullptr;
}

void TKAttributeWindow::createDragArrowSprite(const engine::Point& position) {
  engine::Sprite* arrow = engine::Sprite::create("dragArrow.png");
  if (!arrow) return;
  arrow->setPosition(position + kDragArrowOffset);
  arrow->setScale(kDragArrowScale);
  addChild(arrow, 1);
  m_dragArrows->addObject(arrow);
}

void TKAttributeWindow::selectPageBullet() {
  engine::MenuItem* bullets[] = {page1Bullet.get(), page2Bullet.get(), page3Bullet.get()};
  if (m_currentPage >= 1 && m_currentPage <= kMaxPages && bullets[m_currentPage - 1]) {
    bullets[m_currentPage - 1]->selected();
  }
}

void TKAttributeWindow::moreButtonPressed(engine::Ref*) {
  m_keepPage = false;
  for (engine::MenuItem* bullet : {page1Bullet.get(), page2Bullet.get(), page3Bullet.get()}) {
    if (bullet) bullet->unselected();
  }
  renderInputOperations();
  selectPageBullet();
}

// ---- output panel ----

void TKAttributeWindow::removeOutputPanelSprites() {
  if (m_outputSprites) {
    while (!m_outputSprites->empty()) {
      auto* slot = static_cast<engine::Node*>(m_outputSprites->lastObject());
      slot->removeFromParentAndCleanup(true);
      m_outputSprites->removeObjectAtIndex(m_outputSprites->count() - 1);
    }
  }
  show(outputWaitingLabel1.get(), false);
  show(outputWaitingLabel2.get(), false);
  show(outputWaitingLabel3.get(), false);
}

void TKAttributeWindow::renderOutputPanel(int slots, bool canBuy) {
  removeOutputPanelSprites();
  engine::Point cursor(kSlotStartX, kSlotY);
  auto addSlot = [this](const engine::Point& at, float scale) {
    TKOutputSprite* slot = TKOutputSprite::getInstance();
    if (!slot) return;
    slot->setPosition(at);
    slot->setScale(scale);
    addChild(slot);
    m_outputSprites->addObject(slot);
  };
  if (slots >= 2) {
    addSlot(kFirstSlotPosition, kFirstSlotScale);
    cursor.x = kSlotRowStartX;
  }
  const int perRow = slots > kLargeMakerSlots ? kSlotsPerRowLarge : kSlotsPerRow;
  for (int placed = 1; placed < slots; ++placed) {
    addSlot(cursor, 1);
    cursor.x += kSlotStep;
    if (placed % perRow == 0) {
      cursor.x = kSlotRowStartX;
      cursor.y += kSlotStep;
    }
  }
  if (canBuy) {
    if (outputSlotBuySprite) outputSlotBuySprite->setPosition(cursor);
    // The button's menu stands on its picture, so the touch that reaches the menu buys.
    if (outputPanelMenu) outputPanelMenu->setPosition(cursor);
    renderBuySlotButton();
  } else {
    show(outputPanelMenu.get(), false);
    show(outputSlotBuySprite.get(), false);
  }
  if (m_makerOutputs) populateOutputSprites();
}

void TKAttributeWindow::renderBuySlotButton() {
  show(outputPanelMenu.get(), true);
  show(outputSlotBuySprite.get(), true);
  m_buySlotPrice = 0;
  m_buySlotCurrency = kGPremiumItemTypeCoins;
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  TKMaker* model = maker ? maker->getMakerModel() : nullptr;
  if (TKVGSlotsInfo* info = model ? model->getSlotInfoForIndex(maker->getAvailableSlots()) : nullptr) {
    m_buySlotPrice = info->getPrice();
    m_buySlotCurrency = info->getPriceType();
  }
  TKUtil::setSpriteTexture(outputSlotPriceIcon.get(),
           m_buySlotCurrency == kGPremiumItemTypeGems ? "gem_icon_small.png" : "coin_icon_small.png");
  setText(outputSlotBuyPriceLabel.get(), std::to_string(m_buySlotPrice));
}

void TKAttributeWindow::populateOutputSprites() {
  const int queued = m_makerOutputs->count();
  for (int i = 0; i < queued && i < static_cast<int>(m_outputSprites->count()); ++i) {
    auto* entry = dynamic_cast<TKMakerOperationModel*>(m_makerOutputs->getValueAtIndex(i));
    auto* slot = static_cast<TKOutputSprite*>(m_outputSprites->objectAtIndex(i));
    if (entry) slot->renderOutputItemTexture(entry->getMetaId());
  }
  show(outputWaitingLabel1.get(), queued >= 2);
  show(outputWaitingLabel2.get(), queued >= 3);
  show(outputWaitingLabel3.get(), queued >= 4);
}

void TKAttributeWindow::outputSlotBuyPressed(engine::Ref*) {
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  if (!maker) return;
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(maker));
  TKGameState* game = TKGameState::sharedGameState();
  game->stopPosting();
  const kGPremiumItemType currency = slotCurrency(m_buySlotCurrency);
  if (checker->canPurchaseItemWithPrice(m_buySlotPrice, currency, true, false)) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logProductionQueueSlotAdded(
        "MAKERADDSLOT", m_object->getobjectModel()->getStoreKey(), maker->getAvailableSlots() + 1, m_buySlotPrice);
    maker->addSlot();
    checker->performPurchaseActionWithPrice(m_buySlotPrice, currency, "MAKERSLOTBUY", false);
    SoundManager::sharedSoundManager()->playSpeedUpEffect();
    populateUI(engine::Point(0, 0), true);
  } else {
    closeWindow();
  }
  game->resumePosting();
}

// ---- timer and speed-up ----

std::string TKAttributeWindow::typeWord() const {
  return m_object.get() ? TKUtil::getTKUIObjectType(m_object->getObjectType()) : std::string();
}

void TKAttributeWindow::renderTimerUI() {
  const std::string id = m_timerMap->getStringValueForKey(TKOperationController::kTimerIdKey, "");
  VGObject* row = VGObject::getObjectForKey(id);
  m_startTime = timerInt(m_timerMap.get(), TKOperationController::kTimerStartKey);
  m_totalTime = timerInt(m_timerMap.get(), TKOperationController::kTimerTotalKey);
  m_speedUpCost = timerInt(m_timerMap.get(), TKOperationController::kTimerCostKey);
  const std::string status = m_timerMap->getStringValueForKey(TKOperationController::kTimerStatusKey, "");
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime) - 1;
  const int32_t price = getProratedPrice(m_speedUpCost, m_totalTime, remaining);
  logForSpeedUpandSpeedUpUse(price, id, remaining, typeWord() + "SPEEDUPOFFER", false);
  show(speedUpTimerBg.get(), true);
  setText(speedUpButtonTextLabel.get(), status);
  setText(speedUpPriceLabel.get(), std::to_string(price));
  const bool local = m_timerMap->getBoolValueForKey(TKOperationController::kTimerLocalKey, false);
  if (local) {
    setText(speedUpTitleLabel.get(), m_timerMap->getStringValueForKey(TKOperationController::kTimerNameKey, ""));
  } else if (row) {
    setText(speedUpTitleLabel.get(), row->getName());
  }
  if (speedUpTitleLabel) TKUtil::adjustLabelFontSize(speedUpTitleLabel.get(), 15, 30);
  TKUtil::setSpriteTexture(speedUpItemImage.get(), TKUtil::getThumnailImagePath(id));
  m_speedUpCurrency = timerInt(m_timerMap.get(), TKOperationController::kTimerCurrencyKey);
  TKUtil::setSpriteTexture(speedUpPriceIcon.get(),
           m_speedUpCurrency == kGPremiumItemTypeCoins ? "coin_icon_medium.png" : "gem_icon_medium.png");
  updateProgressBar(m_startTime < 1 ? 0 : TKUtil::getPercentComplete(m_startTime, m_totalTime));
  shouldHideTimerComponents(remaining < 1);
  if (remaining >= 1) {
    setText(speedUpRemainingTimeLabel.get(), TKUtil::getFormattedTime(remaining));
    schedule(ENGINE_SCHEDULE_SEL(TKAttributeWindow::updateTimerUI), kTimerInterval);
  }
}

void TKAttributeWindow::updateTimerUI(float) {
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime);
  std::string text = TKUtil::getFormattedTime(remaining);
  if (text.empty()) text = "0 Sec";
  const float progress = TKUtil::getPercentComplete(m_startTime, m_totalTime);
  setText(speedUpPriceLabel.get(), std::to_string(getProratedPrice(m_speedUpCost, m_totalTime, remaining)));
  if (remaining < 0) {
    unscheduleAllSelectors();
    show(speedUpTimerBg.get(), false);
    show(bigInputWindowBg.get(), false);
    show(smallInputWindowBg.get(), false);
    populateUI(engine::Point(0, 0), true);
    return;
  }
  updateProgressBar(progress);
  setText(speedUpRemainingTimeLabel.get(), text);
}

void TKAttributeWindow::updateProgressBar(float percent) {
  if (percent <= 0) {
    if (speedUpGrowbarMid) speedUpGrowbarMid->setScaleX(0);
    show(speedUpGrowbarStart.get(), false);
    show(speedUpGrowbarEnd.get(), false);
    return;
  }
  show(speedUpGrowbarStart.get(), true);
  show(speedUpGrowbarEnd.get(), percent == 100);
  if (speedUpGrowbarMid) speedUpGrowbarMid->setScaleX(percent / 100 * kGrowbarWidth);
}

void TKAttributeWindow::shouldHideTimerComponents(bool hide) {
  show(speedUpMenu.get(), !hide);
  show(speedUpTimerIcon.get(), !hide);
  show(speedUpPriceIcon.get(), !hide);
  show(speedUpPriceLabel.get(), !hide);
  show(speedUpRemainingTimeLabel.get(), !hide);
  if (speedUpTimerBGImg) {
    speedUpTimerBGImg->setScaleY(hide ? 0.7f : 1.0f);
    speedUpTimerBGImg->setPosition(hide ? engine::Point(0, 55) : engine::Point(0, 0));
  }
  engine::LabelTTF* status = speedUpButtonTextLabel.get();
  if (!status) return;
  if (hide) {
    const engine::Color3B brown(102, 53, 0);
    status->setFontSize(26);
    status->setColor(brown);
    status->setPosition(engine::Point(300, 88));
    status->enableStroke(brown, 1);
  } else {
    status->disableStroke();
    status->setFontSize(36);
    status->setColor(engine::Color3B(255, 255, 255));
    status->setPosition(engine::Point(183, 48));
  }
}

void TKAttributeWindow::logForSpeedUpandSpeedUpUse(int32_t price, const std::string& itemId, int32_t secondsLeft,
                                                   const std::string& eventId, bool used) {
  if (price < 1 || !m_object) return;
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  if (maker && !maker->isConstructionComplete()) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logSpeedupForEventId(
      eventId, price, secondsLeft, m_object->getObjectType(), itemId, used, m_object->getobjectModel()->getStoreKey());
}

void TKAttributeWindow::closeWindow() {
  if (TKMainController* controller = mainController()) controller->removeAttributeWindow(true, false);
}

void TKAttributeWindow::speedUpButtonPressed(engine::Ref*) {
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  const int32_t remaining = TKUtil::getRemainingTime(m_startTime, m_totalTime);
  const int32_t price = getProratedPrice(m_speedUpCost, m_totalTime, remaining);
  // Finished, or about to: nothing is offered or charged.
  if (remaining < 2 || !m_object) {
    closeWindow();
    return;
  }
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::retain(m_object.get());
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(object.get()));
  const kGPremiumItemType currency = speedUpCurrency(m_speedUpCurrency);
  if (!checker->canPurchaseItemWithPrice(price, currency, true, false)) {
    closeWindow();
    return;
  }
  const std::string word = typeWord();
  const std::string id =
      m_timerMap ? m_timerMap->getStringValueForKey(TKOperationController::kTimerIdKey, "") : std::string();
  logForSpeedUpandSpeedUpUse(price, id, remaining, word + "SPEEDUPUSE", true);
  TKGameState* game = TKGameState::sharedGameState();
  game->stopPosting();
  checker->performPurchaseActionWithPrice(price, currency, word + "SPEEDUP", false);
  TKUser* user = game->getUser();
  TKTutorialManager* tutorial = game->getTutorialManager();
  for (int step : kSpeedUpTutorialSteps) {
    if (user && tutorial && user->getTutorialStep() == step) tutorial->setDone(step);
  }
  const GridPoint location = object->getObjectLocation();
  object->speedUpCurrentProcess();
  game->resumePosting();
  if (object->getObjectType() == kObjectTypeCrop) {
    speedUpNextCrop(location);
  } else {
    populateUI(engine::Point(0, 0), true);
  }
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
}

void TKAttributeWindow::speedUpNextCrop(GridPoint from) {
  TKFarmManager* farms = TKGameState::sharedGameState()->getOwnFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  const GridPoint next = farm ? farm->getNearestGrowingCropModelPoint(from) : GridPoint{-1, -1};
  if (next.x < 0 && next.y < 0) {
    if (farm) farm->resetGrowingCropsArray();
    populateUI(engine::Point(0, 0), true);
    return;
  }
  TKMainController* controller = mainController();
  if (!controller) return;
  controller->removeAttributeWindow(true, false);
  controller->confirmMove();
  TKGridController* grid = controller->getGridController();
  TKUIObject* patch = grid ? grid->getUIObjectAtModelPoint(next) : nullptr;
  if (!patch) return;
  patch->setObjectTouchState(kObjectTouchStateSelected);
  controller->setSelectedObject(patch);
  engine::Point at = Settings::getPositionAt(controller->getBackgroundTMXLayer(), next);
  if (HelloWorld* farmLayer = controller->getMainLayer()) at = farmLayer->convertToWorldSpace(at);
  controller->createAttributeWindow(controller->getMainScene(), at);
}

// ---- placement ----

void TKAttributeWindow::adjustPosition(bool moveLayer) {
  if (!isVisible() || !m_object) return;
  TKMainController* controller = mainController();
  HelloWorld* farmLayer = controller ? controller->getMainLayer() : nullptr;
  if (!farmLayer) return;
  const float s = getWindowScale();
  const engine::Point layerPosition = farmLayer->getPosition();
  const float sx = farmLayer->getScaleX();
  const float sy = farmLayer->getScaleY();
  const GridSize size = m_object->getobjectModel()->getSize();
  const engine::Point objectPosition = m_object->getPosition();
  const engine::Point objectWorld = farmLayer->convertToWorldSpace(objectPosition);
  const bool maker = m_object->getObjectType() == kObjectTypeMaker;
  float ox = 400;
  float oy = 200;
  if (size.width > 1) {
    ox = 500;
    oy = 100;
  }
  if (maker) oy = 200;
  engine::Point position(objectWorld.x - ox * s, objectWorld.y - oy * s);
  setPosition(position);
  if (!moveLayer) return;

  const int count = m_mode == kModeOperations ? (m_sortedKeys ? m_sortedKeys->count() : 0)
                                              : getManipulationOperationsCount();
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  const bool timer = m_timerMap != nullptr;
  const float xFrom = static_cast<int>(count > 3 ? -83 * s : -230 * s);
  float xTo = static_cast<int>(screen.width - 450 * s);
  if (size.width > 1) xTo = static_cast<int>(maker ? screen.width - 850 * s : screen.width - 730 * s);
  if (timer && size.width < 2) xTo = static_cast<int>(xTo - (screen.width - 680 * s));
  float yFrom = static_cast<int>(-100 * s);
  if (maker) yFrom = static_cast<int>(-200 * s);
  if (size.height < 3) yFrom = static_cast<int>(-200 * s);
  if (timer) yFrom = static_cast<int>(-20 * s);
  const float yTo = static_cast<int>(screen.height - ((std::min(count, 3) - 1) * 77 + 447) * s);
  if (position.x < xFrom) {
    position.x = xFrom;
  } else if (position.x > xTo) {
    position.x = xTo;
  }
  if (position.y < yFrom) {
    position.y = yFrom;
  } else if (position.y > yTo) {
    position.y = yTo;
  }
  setPosition(position);

  const engine::Point wanted = farmLayer->convertToNodeSpace(engine::Point(position.x + ox * s, position.y + oy * s));
  const engine::Point shift((wanted.x - objectPosition.x) * sx, (wanted.y - objectPosition.y) * sy);
  const engine::Point target = Settings::getMainLayerMovablePos(layerPosition + shift);
  farmLayer->runAction(engine::MoveTo::create(kLayerMoveDuration, target));
}

// ---- touches ----

void TKAttributeWindow::registerWithTouchDispatcher() {
  // A moving object's buttons take their own touches.
  if (m_mode == kModeManipulation) return;
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKAttributeWindow::moreButtonTouched(const engine::Point& point) const {
  if (!moreButton || !bigInputWindowBg || !shown(inputButtonsMenu.get())) return false;
  const engine::Size size = moreButton->boundingBox().size;
  const engine::Point centre = bigInputWindowBg->getPosition();
  return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
      .containsPoint(point);
}

bool TKAttributeWindow::outputSlotTouched(TKOutputSprite* slot, const engine::Point& point) const {
  if (!slot->outputSprite) return false;
  const engine::Size size = slot->outputSprite->boundingBox().size;
  const engine::Point at = slot->getPosition();
  return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height).containsPoint(point);
}

bool TKAttributeWindow::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  TKMainController* controller = mainController();
  // While an icon is dragged, no other touch reaches the farm.
  if (controller && controller->getCurrentOperation()) return true;
  const engine::Point point = convertTouchToNodeSpace(touch);
  auto claim = [this]() {
    ++m_swallowedTouches;
    return true;
  };
  if (shown(bigInputWindowBg.get()) && bigInputWindowBg->boundingBox().containsPoint(point)) {
    return moreButtonTouched(point) ? false : claim();
  }
  if (shown(smallInputWindowBg.get()) && smallInputWindowBg->boundingBox().containsPoint(point)) return claim();
  if (shown(speedUpTimerBg.get()) && speedUpTimerBg->boundingBox().containsPoint(point)) {
    const bool onButton = speedUpTimerTransparentBg &&
                          speedUpTimerTransparentBg->boundingBox().containsPoint(speedUpTimerBg->convertToNodeSpace(
                              convertToWorldSpace(point)));
    return onButton ? false : claim();
  }
  if (shown(outputSlotBuySprite.get()) && outputSlotBuySprite->boundingBox().containsPoint(point)) return false;
  if (moreButtonTouched(point)) return false;
  for (unsigned i = 0; m_outputSprites && i < m_outputSprites->count(); ++i) {
    auto* slot = static_cast<TKOutputSprite*>(m_outputSprites->objectAtIndex(i));
    if (!outputSlotTouched(slot, point)) continue;
    slot->showOutputSlotItemInfo();
    return claim();
  }
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  closeWindow();
  return false;
}

void TKAttributeWindow::ccTouchEnded(engine::Touch*, engine::Event*) {
  if (m_swallowedTouches <= 0) return;
  --m_swallowedTouches;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

void TKAttributeWindow::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

// ---- delete, tutorial ----

void TKAttributeWindow::openDeleteObjectPopup() {
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return;
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::retain(moving);
  const std::string path = TKUtil::getThumnailImagePath(object->getobjectModel()->getStoreKey());
  engine::Texture2D* texture = TKUtil::textureFromFile(path);
  object->removeBorders();
  if (TKDeleteObjectConfirm* confirm = TKDeleteObjectConfirm::getInstance(texture)) {
    confirm->setTag(kPopUpTagDeleteConfirm);
    TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(confirm);
  }
  controller->removeAttributeWindow(true, false);
  controller->setMovingObject(object.get());
}

bool TKAttributeWindow::isSpeedUpOptionAvailable() const {
  return shown(speedUpTimerBg.get()) && shown(speedUpMenu.get());
}

engine::Point TKAttributeWindow::getPositionForComponent(int component) const {
  if (component == kAttributeWindowComponentSpeedUpButton) {
    if (!speedUpTimerBg || !speedUpMenu || !speedUpButton) return engine::Point(0, 0);
    return speedUpTimerBg->getPosition() + speedUpMenu->getPosition() + speedUpButton->getPosition() +
           engine::Point(0, speedUpButton->getContentSize().height / 2);
  }
  if (component == kAttributeWindowComponentInputPanel) {
    if (!smallInputWindowBg) return engine::Point(0, 0);
    const engine::Size size = smallInputWindowBg->getContentSize();
    return smallInputWindowBg->getPosition() + engine::Point(size.width / 2, size.height * 0.4f);
  }
  return engine::Point(0, 0);
}

// ---- layout binding ----

engine::SEL_MenuHandler TKAttributeWindow::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"moreButtonPressed:", ENGINE_MENU_SEL(TKAttributeWindow::moreButtonPressed)},
      {"speedUpButtonPressed:", ENGINE_MENU_SEL(TKAttributeWindow::speedUpButtonPressed)},
      {"outputSlotBuyPressed:", ENGINE_MENU_SEL(TKAttributeWindow::outputSlotBuyPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKAttributeWindow::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKAttributeWindow::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "speedUpMenu", node, speedUpMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "moreButton", node, moreButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "page1Bullet", node, page1Bullet) ||
         KW_BIND_LAYOUT_MEMBER(name, "page2Bullet", node, page2Bullet) ||
         KW_BIND_LAYOUT_MEMBER(name, "page3Bullet", node, page3Bullet) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputPanelMenu", node, outputPanelMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "inputButtonsMenu", node, inputButtonsMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpTimerBg", node, speedUpTimerBg) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpTimerBGImg", node, speedUpTimerBGImg) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpButton", node, speedUpButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "makerNameLabel", node, makerNameLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpTimerIcon", node, speedUpTimerIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpGrowbarBg", node, speedUpGrowbarBg) ||
         KW_BIND_LAYOUT_MEMBER(name, "bigInputWindowBg", node, bigInputWindowBg) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpPriceIcon", node, speedUpPriceIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpItemImage", node, speedUpItemImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpGrowbarMid", node, speedUpGrowbarMid) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpGrowbarEnd", node, speedUpGrowbarEnd) ||
         KW_BIND_LAYOUT_MEMBER(name, "smallInputWindowBg", node, smallInputWindowBg) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputSlotBuySprite", node, outputSlotBuySprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpGrowbarStart", node, speedUpGrowbarStart) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputSlotPriceIcon", node, outputSlotPriceIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpTitleLabel", node, speedUpTitleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpPriceLabel", node, speedUpPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputWaitingLabel1", node, outputWaitingLabel1) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputWaitingLabel2", node, outputWaitingLabel2) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputWaitingLabel3", node, outputWaitingLabel3) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpButtonTextLabel", node, speedUpButtonTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpTimerTransparentBg", node, speedUpTimerTransparentBg) ||
         KW_BIND_LAYOUT_MEMBER(name, "outputSlotBuyPriceLabel", node, outputSlotBuyPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "speedUpRemainingTimeLabel", node, speedUpRemainingTimeLabel);
}
