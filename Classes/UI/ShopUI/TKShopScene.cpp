// TKShopScene: building a tab's list, the tab counts, sliding in and out, and dragging items out
// onto the farm.
#include "TKShopScene.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Common/TKCustomTableView.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "TKShopCell.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

namespace {

constexpr const char* kLayoutFile = "ShopScene.ccbi";
constexpr const char* kNewItemMode = "newItemUnlocked";

// Without a user the two helpers below answer level 1 and tutorial step 0, so their callers need
// no null check.
TKUser* player() { return TKGameState::sharedGameState()->getUser(); }
int playerLevel() { return player() ? player()->getLevel() : 1; }
int tutorialStep() { return player() ? player()->getTutorialStep() : 0; }

bool tutorialActive() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  return tutorial && tutorial->isTutorialActive();
}

// Counts the inventory only; one piece is enough, and a missing inventory manager reads as not
// owned.
bool owned(const std::string& key) {
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  return inventory && inventory->getInventoryCountForItem(key) >= 1;
}

// Answers null for a missing list, an index outside it or an entry of another class, so callers
// test the result instead of the index.
TKVGProduct* rowAt(KWArray* list, int index) {
  return list && index >= 0 && index < list->count() ? dynamic_cast<TKVGProduct*>(list->getValueAtIndex(index))
                                                      : nullptr;
}

HelloWorld* farmLayer() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getMainLayer() : nullptr;
}

void reorderInParent(engine::Node* node, int z) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

void showSelected(engine::MenuItem* item, bool selected) {
  if (!item) return;
  if (selected) {
    item->selected();
  } else {
    item->unselected();
  }
}

}  // namespace

// One row per tab value: its members, its selector and its counts' bubble and label.
struct TKShopScene::Tab {
  // The fields are pointers to members, not to nodes, so one static table serves every panel; a
  // row is read with this->*row.icon. Icon, button, menu and label may be null and must be tested
  // before use, while each row has a bubble.
  int value;
  KWLayoutMember<engine::MenuItem> TKShopScene::*icon;
  KWLayoutMember<engine::MenuItem> TKShopScene::*button;
  KWLayoutMember<engine::Menu> TKShopScene::*menu;
  KWLayoutMember<engine::Sprite> TKShopScene::*bubble;
  KWLayoutMember<engine::LabelTTF> TKShopScene::*label;  // none: the bubble shows no number
  const char* selector;
};

using Shop = TKShopScene;

// The featured row has no button or menu and borrows the container's bubble and label, so showing
// or hiding the count of tab 3 changes what stands over the container tab. A value may appear only
// once, since tabFor stops at the first match.
const TKShopScene::Tab TKShopScene::kTabs[kTabCount] = {
    {kGShopsCategoryDecoration, &Shop::decorationIcon, &Shop::decorationTabButton, &Shop::decorationTabMenu,
     &Shop::decorationBubble, nullptr, "decorationTabPressed:"},
    {kGShopsCategoryContainer, &Shop::containerIcon, &Shop::containerTabButton, &Shop::containerTabMenu,
     &Shop::containerBubble, &Shop::containerBubbleLabel, "containerTabPressed:"},
    {kGShopsCategoryFeatured, nullptr, nullptr, nullptr, &Shop::containerBubble, &Shop::containerBubbleLabel,
     nullptr},
    {kGShopsCategoryAnimal, &Shop::animalIcon, &Shop::animalTabButton, &Shop::animalTabMenu, &Shop::animalBubble,
     &Shop::animalBubbleLabel, "animalTabPressed:"},
    {kGShopsCategoryTree, &Shop::treeIcon, &Shop::treeTabButton, &Shop::treeTabMenu, &Shop::treeBubble,
     &Shop::treeBubbleLabel, "treeTabPressed:"},
    {kGShopsCategoryMaker, &Shop::makerIcon, &Shop::makerTabButton, &Shop::makerTabMenu, &Shop::makerBubble,
     &Shop::makerBubbleLabel, "makerTabPressed:"},
};

// The pointer leads into the static table, so it stays valid and is never to be freed. A value
// outside the table, such as the initial selectedTab 0, gives null.
const TKShopScene::Tab* TKShopScene::tabFor(int tab) {
  for (const Tab& row : kTabs) {
    if (row.value == tab) return &row;
  }
  return nullptr;
}

// A row alone does not make a tab: kGShopsCategoryFeatured is found by tabFor, but it has no menu,
// so it answers false here.
bool TKShopScene::isShopTab(int tab) {
  const Tab* row = tabFor(tab);
  return row && row->menu;
}

TKShopScene* TKShopScene::getInstance(int tab) {
  TKShopScene* panel = KWReadLayoutView<TKShopScene>(kLayoutFile);
  if (!panel) return nullptr;
  panel->keepLayoutAnimationManager(panel);
  // The bubbles must be hidden before setTabSelected, because building the list shows again those
  // tabs that have a count to report. The other way round, those counts would vanish.
  panel->hideShopTabCounts();
  panel->setTouchEnabled(true);
  // False, because a new panel has no previous tab whose count could be cleared.
  panel->setTabSelected(tab, false);
  panel->updateLabels();
  for (const Tab& row : kTabs) {
    // The menu is tested twice: first that the row names a member, as the featured row does not,
    // then that the document filled that member in.
    if (row.menu && panel->*row.menu) (panel->*row.menu)->setHandlerPriority(kTouchPriority);
    reorderInParent((panel->*row.bubble).get(), 1);
  }
  if (panel->backgroundSprite) TKUtil::exactFitResolution(panel->backgroundSprite.get());
  panel->playAnimation("SlideIn", 0);
  return panel;
}

TKShopScene* TKShopScene::create() { return engine::createAutoreleased<TKShopScene>(); }

TKShopScene::TKShopScene()
    : TKTableLayer<TKLayoutLayer<engine::Layer>>(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

bool TKShopScene::init() { return engine::Layer::init(); }

TKShopScene::~TKShopScene() {
  // The table asks this panel for its rows and the animation manager reports to it, so both ties
  // are cut before the panel's memory goes.
  if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
  stopListeningToAnimationManager();
}

void TKShopScene::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKShopScene::onExit() {
  stopListeningToAnimationManager();
  // The panel can leave the scene in the middle of a drag, when the edge scrolling is still
  // scheduled.
  unschedule(ENGINE_SCHEDULE_SEL(TKShopScene::edgeStep));
  engine::Layer::onExit();
}

void TKShopScene::playAnimation(const char* name, float tween) {
  // The manager is fetched late if getInstance did not keep it. A running panel has already been
  // through onEnter, so it must start listening here or it would miss the end of the slide;
  // otherwise onEnter will do it.
  if (!getAnimationManager()) {
    if (!keepLayoutAnimationManager(this)) return;
    if (isRunning()) listenToAnimationManager();
  }
  getAnimationManager()->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

// ---- tabs ----

void TKShopScene::setTabSelected(int tab, bool clearPreviousCount) {
  // This has to come before selectedTab is overwritten, since it clears the count of the tab being
  // left.
  if (clearPreviousCount) hideShopTabCountForTab(selectedTab);
  // During these two tutorial steps the requested tab is replaced by the one the step needs, and
  // the other buttons are disabled. They stay so until tabsMenuSetEnabled is called with another
  // value.
  if (tutorialActive()) {
    if (tutorialStep() == kTutorialStepBuyChickens) {
      tabsMenuSetEnabled(kShopTabsEnabledAnimal);
      tab = kGShopsCategoryAnimal;
    } else if (tutorialStep() == kTutorialStepBuyBreadMaker) {
      tabsMenuSetEnabled(kShopTabsEnabledMaker);
      tab = kGShopsCategoryMaker;
    }
  }
  selectedTab = tab;
  // Back to -1, since initViewFor records a row to scroll to only while no row has been chosen.
  autoScrollIndex = -1;
  resetButtonStates();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // A value without a tab has by now been stored as selectedTab and has cleared the button
  // highlights, but it gets no highlight and no new list.
  if (!isShopTab(tab)) return;
  const Tab* row = tabFor(tab);
  showSelected((this->*row->icon).get(), true);
  showSelected((this->*row->button).get(), true);
  reorderInParent((this->*row->menu).get(), kZOrderTabSelected);
  initViewFor(tab);
}

void TKShopScene::resetButtonStates() {
  // Every tab is put back, whichever was selected, so setTabSelected only has to raise and
  // highlight the new one afterwards.
  for (const Tab& row : kTabs) {
    if (!row.menu) continue;
    showSelected((this->*row.icon).get(), false);
    showSelected((this->*row.button).get(), false);
    reorderInParent((this->*row.menu).get(), kZOrderTabOther);
  }
}

void TKShopScene::selectFromButton(int tab) {
  // Pressing the open tab only restores its highlight. Going on to setTabSelected would clear the
  // tab's count, rebuild the list and lose the scroll position.
  if (tab == selectedTab) {
    if (const Tab* row = tabFor(tab)) showSelected((this->*row->button).get(), true);
    return;
  }
  setTabSelected(tab, true);
}

void TKShopScene::treeTabPressed(engine::Ref*) { selectFromButton(kGShopsCategoryTree); }
void TKShopScene::makerTabPressed(engine::Ref*) { selectFromButton(kGShopsCategoryMaker); }
void TKShopScene::animalTabPressed(engine::Ref*) { selectFromButton(kGShopsCategoryAnimal); }
void TKShopScene::containerTabPressed(engine::Ref*) { selectFromButton(kGShopsCategoryContainer); }
void TKShopScene::decorationTabPressed(engine::Ref*) { selectFromButton(kGShopsCategoryDecoration); }

void TKShopScene::tabsMenuSetEnabled(int value) {
  for (const Tab& row : kTabs) {
    engine::MenuItem* button = row.button ? (this->*row.button).get() : nullptr;
    if (!button) continue;
    // Any value other than the maker and animal ones enables every button. With
    // kShopTabsEnabledAnimal, for example, only the row whose value is 4 keeps its button and icon
    // enabled.
    bool enabled = true;
    if (value == kShopTabsEnabledMaker) enabled = row.value == kGShopsCategoryMaker;
    if (value == kShopTabsEnabledAnimal) enabled = row.value == kGShopsCategoryAnimal;
    button->setEnabled(enabled);
    // The icon over the tab takes the tab's touch too.
    if (engine::MenuItem* icon = row.icon ? (this->*row.icon).get() : nullptr) icon->setEnabled(enabled);
  }
}

void TKShopScene::updateLabels() {
  if (titleLabel) titleLabel->setString(KWLocaleManager::sharedInstance()->getValueForKey("SHOP_TEXT"));
}

// ---- the list ----

std::vector<std::string> TKShopScene::split(const std::string& text, char delimiter,
                                            std::vector<std::string>& pieces) {
  // Pieces are appended without clearing the list first. Cutting "1_4_12" at '_' adds "1", "4" and
  // "12"; a trailing delimiter adds an empty last piece, and an empty text adds one empty piece.
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type end = text.find(delimiter, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

bool TKShopScene::isNewItem(TKVGProduct* item) const {
  // Newness is judged from the player's present level and the stored starting level, which
  // hideAllShopTabCountForTab moves up to the present one.
  return TKLevelManager::sharedTKLevelManager()->isItemNewForLevel(
      item->getKey(), playerLevel(), TKLevelController::sharedTKLevelController()->getFromUserLevel());
}

bool TKShopScene::isCharityRewardKey(const std::string& key) const {
  for (const std::string& charityKey : charityKeys) {
    // Empty entries are passed over, so an item with an empty key does not count as a charity
    // reward.
    if (!charityKey.empty() && charityKey == key) return true;
  }
  return false;
}

void TKShopScene::initViewFor(int tab) {
  // The same array is emptied and filled again rather than replaced, so a pointer lent by
  // getItemList sees the new rows. Adopting takes over the reference that new created.
  if (!itemList) itemList = KWRef<KWArray>::adopt(new KWArray());
  itemList->emptyVector();
  // Catalogue keys start with the store number, so the animal tab reads the category "1_4".
  auto* category = dynamic_cast<VGCategory*>(VGObject::getObjectForKey("1_" + std::to_string(tab)));
  KWMapI* items = category ? category->getItems() : nullptr;
  if (!category) KWLog::log("\n LOG: TKShopScene:: no catalogue category 1_%d", tab);
  // Both arrays are adopted, so they are released when this method ends. A missing category leaves
  // them null, the loop below does not run, and the tab ends up empty.
  KWRef<KWArray> values = KWRef<KWArray>::adopt(items ? items->getAllValuesN() : nullptr);
  KWRef<KWArray> ordered = KWRef<KWArray>::adopt(values ? TKUtil::reorderArrayAccordingToDisplayOrderR(values.get())
                                                        : nullptr);
  // This reads selectedTab, not the tab passed in, so callers must have set selectedTab to the
  // same value before the list is built.
  const std::string status = getAutoScrollStatus();

  // Charity packs: their reward keys name the catalogue ids of the charity decorations.
  charityKeys = TKShopCell::getCharityRewardKeys();
  std::vector<int> charityIds;
  std::string charityCategory;
  for (size_t entry = 0; entry < charityKeys.size(); ++entry) {
    if (charityKeys[entry].empty()) continue;
    std::vector<std::string> pieces;
    split(charityKeys[entry], '_', pieces);
    // The parts are store, category and id, so fewer than three pieces cannot name an item. A key
    // "1_1_57" would give id 57 and category "1".
    if (pieces.size() < 3) {
      KWLog::log("\n LOG: TKShopScene:: charity reward key %s is not a catalogue key", charityKeys[entry].c_str());
      continue;
    }
    charityIds.push_back(std::atoi(pieces[2].c_str()));
    // Only the first pack sets the category, so the packs are taken to share one.
    if (entry == 0) charityCategory = pieces[1];
  }

  const bool charityOn = TKGameConstants::sharedGameConstants()->isCharityWaterEnabled();
  const float version = KWUtil::getBundledVersion();
  for (int i = 0; ordered && i < ordered->count(); ++i) {
    auto* item = dynamic_cast<TKVGProduct*>(ordered->getValueAtIndex(i));
    if (!item) continue;
    const std::string key = item->getKey();
    const bool isOwned = owned(key);
    // Special decorations and inactive items are listed only for a player who already owns one.
    if (!isOwned && (item->getType() == TKShopCell::kSpecialDecorationType || !item->isActive())) continue;
    // With the charity feature off, its decorations are hidden from players who do not own them.
    // The category is compared as well as the id, so an item of another tab with the same id
    // stays.
    if (!charityOn && !isOwned && std::to_string(tab) == charityCategory &&
        std::find(charityIds.begin(), charityIds.end(), item->getID()) != charityIds.end()) {
      continue;
    }
    // Unlike the two tests above, the version range also applies to owned items.
    if (!TKUtil::doVersionExistsBetween(version, item->getMinVersion(), item->getMaxVersion())) continue;
    // Only the first match counts. The row is the list's size just before the item is added: with
    // three rows kept so far it is 3, whatever i is, because skipped items take no row.
    if (autoScrollIndex == -1) {
      if ((status == kNewItemMode && isNewItem(item)) || (status != kNewItemMode && !status.empty() && key == status)) {
        autoScrollIndex = itemList->count();
      }
    }
    KWLog::log("%d %s ", i, item->getName().c_str());
    itemList->addValue(item);
  }
  // The table comes last, because it reads the finished list and scrolls to the row found above.
  updateAllTabsForCount();
  createTableView();
}

std::string TKShopScene::getAutoScrollStatus() const {
  // On the animal tab a selected pen decides: the list scrolls to the animal that lives in it,
  // ahead of any new item. The result is an item key, the new-item mode word, or empty for no
  // scrolling.
  if (selectedTab == kGShopsCategoryAnimal) {
    TKMainController* controller = TKMainController::getMainController();
    TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr;
    TKObject* model = selected ? selected->getobjectModel() : nullptr;
    if (auto* pen = dynamic_cast<TKVGHabitantProduct*>(model ? model->getVGObject() : nullptr)) {
      const std::string key = TKUtil::getAnimalKeyForAnimalType(pen->getAnimalType());
      if (!key.empty()) return key;
    }
  }
  if (TKLevelController::sharedTKLevelController()->toShowCountForTab(selectedTab)) return kNewItemMode;
  return "";
}

void TKShopScene::updateAutoScrollIndex(bool newItemMode, const std::string& itemKey) {
  // Works on the rows already listed. When none matches, autoScrollIndex keeps its earlier value;
  // in new-item mode the key is ignored.
  for (int row = 0; itemList && row < itemList->count(); ++row) {
    TKVGProduct* item = rowAt(itemList.get(), row);
    if (!item) continue;
    if (newItemMode ? isNewItem(item) : item->getKey() == itemKey) {
      autoScrollIndex = row;
      return;
    }
  }
}

void TKShopScene::createTableView() {
  const bool empty = !itemList || itemList->count() == 0;
  // A tab without rows drops its table instead of showing an empty one; the next tab with rows
  // makes a new one below.
  if (m_tableView && empty) {
    dropTableView();
    return;
  }
  if (m_tableView) {
    m_tableView->reloadData();
  } else {
    if (empty || !tableNode || !makeTableView(tableNode.get(), kTablePriority)) return;
    reorderInParent(tableNode.get(), 1);
  }
  // The index is still -1 here when no row was asked for or none matched.
  TKCustomTableView::scrollToIndex(m_tableView.get(), autoScrollIndex, kScrollVisibleCells);
}

void TKShopScene::refreshTab() {
  // Refills the cells from the present list without filtering the catalogue again, so an item that
  // has since become available needs initViewFor.
  if (m_tableView) m_tableView->reloadData();
}

void TKShopScene::scrollTo(int row) {
  if (m_tableView) TKCustomTableView::scrollToIndex(m_tableView.get(), row, kScrollVisibleCells);
}

void TKShopScene::scrollToSpecificItem(const std::string& itemKey) {
  // Starting from 0 makes an unknown key scroll to the top.
  int found = 0;
  for (int row = 0; itemList && row < itemList->count(); ++row) {
    TKVGProduct* item = rowAt(itemList.get(), row);
    if (item && item->getKey() == itemKey) {
      found = row;
      break;
    }
  }
  scrollTo(found);
}

unsigned int TKShopScene::numberOfCellsInTableView(engine::TableView*) {
  return itemList ? static_cast<unsigned int>(itemList->count()) : 0;
}

engine::TableViewCell* TKShopScene::createCellForIndex(engine::TableView* table, unsigned int idx) {
  // The cell may have shown another item before, so updateCell must run on every call, whether the
  // cell is reused or new.
  auto* cell = reusedCell<TKShopCell>(table);
  if (!cell) return nullptr;
  cell->updateCell(rowAt(itemList.get(), static_cast<int>(idx)),
                   TKLevelController::sharedTKLevelController()->toShowCountForTab(selectedTab));
  return cell;
}

// ---- tab counts ----

void TKShopScene::hideShopTabCounts() {
  // Hides the bubbles only; the counts stay with the level controller, so updateAllTabsForCount
  // can bring them back.
  for (const Tab& row : kTabs) TKNodeText::setShown((this->*row.bubble).get(), false);
}

void TKShopScene::updateAllTabsForCount() {
  TKLevelController* controller = TKLevelController::sharedTKLevelController();
  // The featured tab is left out, so the container bubble shows the container's own count. This
  // loop only shows bubbles: a tab with a count of 0 keeps whatever state it had.
  for (int tab : {kGShopsCategoryMaker, kGShopsCategoryAnimal, kGShopsCategoryTree, kGShopsCategoryContainer,
                  kGShopsCategoryDecoration}) {
    if (!controller->toShowCountForTab(tab)) continue;
    KWMap* counts = controller->findShopTabCounts();
    const int count = counts ? counts->getIntValueForKey(std::to_string(tab), 0) : 0;
    if (count > 0) updateShopTabCounts(count, tab);
  }
}

void TKShopScene::updateShopTabCounts(int count, int tab) {
  const Tab* row = tabFor(tab);
  if (!row) return;
  // The decoration row has no label, so its bubble appears without a number.
  if (row->label && this->*row->label) {
    (this->*row->label)->setString(KWLocaleManager::formatText("%d", {std::to_string(count)}));
  }
  TKNodeText::setShown((this->*row->bubble).get(), true);
}

void TKShopScene::hideShopTabCountForTab(int tab) {
  if (tab == 0) tab = selectedTab;
  // The stored count is reset along with the bubble; otherwise the next updateAllTabsForCount
  // would show it again.
  TKLevelController::sharedTKLevelController()->resetBubbleCountForTab(tab);
  if (const Tab* row = tabFor(tab)) TKNodeText::setShown((this->*row->bubble).get(), false);
}

void TKShopScene::hideAllShopTabCountForTab() {
  for (int tab : {kGShopsCategoryFeatured, kGShopsCategoryTree, kGShopsCategoryAnimal, kGShopsCategoryMaker,
                  kGShopsCategoryContainer, kGShopsCategoryDecoration}) {
    hideShopTabCountForTab(tab);
  }
  // From here on, only what levels above the present one unlock is to count as new.
  TKLevelController::sharedTKLevelController()->setFromUserLevel(playerLevel());
}

// ---- showing and hiding ----

void TKShopScene::showShopPanel(bool show, bool hideRemoves) {
  // Set before the slide begins, so ccTouchBegan already refuses touches while the panel is still
  // moving out.
  hidden = !show;
  if (!show) {
    playAnimation("SlideOut", 0);
    // Only remembered here; completedAnimationSequenceNamed acts on it once the slide has ended.
    removeAfterHide = hideRemoves;
    return;
  }
  playAnimation("SlideIn", 0);
  if (tutorialActive() && tutorialStep() == kTutorialStepBuyBreadMaker) {
    // Selecting the tab rebuilds the list and the counts, so nothing below is needed.
    setTabSelected(kGShopsCategoryMaker, true);
    return;
  }
  updateAllTabsForCount();
  const std::string status = getAutoScrollStatus();
  // The list is kept from before and only scrolled, to the selected pen's animal or the first new
  // item.
  if (!status.empty()) {
    updateAutoScrollIndex(status == kNewItemMode, status);
    scrollTo(autoScrollIndex);
    return;
  }
  // Returns to the row a decoration was last dragged from. The value -1 means a special decoration
  // was dragged; as those are listed only while owned, the list is built again. On other tabs a
  // value of 0 or more leaves list and position alone.
  if (selectedTab == kGShopsCategoryDecoration && lastDraggedDecorationRow >= 0) {
    scrollTo(lastDraggedDecorationRow);
  } else if (lastDraggedDecorationRow < 0) {
    initViewFor(selectedTab);
  }
}

void TKShopScene::moveTutorialArrow(const engine::Point& point) {
  if (TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager()) {
    tutorial->updateArrowPosition(kTutorialArrowContainerMainScene, point, kArrowAnimationTypePointing);
  }
}

void TKShopScene::completedAnimationSequenceNamed(const char* name) {
  // Names are compared in lower case, so "SlideOut" matches "slideout"; a null name becomes empty
  // and matches nothing.
  const std::string sequence = TKUtil::makeLower(name ? name : "");
  const bool arrowStep = tutorialActive() && (tutorialStep() == kTutorialStepBuyChickens ||
                                              tutorialStep() == kTutorialStepBuyBreadMaker);
  if (sequence == "slideout") {
    // Removal from the parent may release the last reference, and the method still has work to do
    // after it.
    KWRef<TKShopScene> keep = KWRef<TKShopScene>::retain(this);
    if (removeAfterHide) removeFromParentAndCleanup(true);
    if (!arrowStep) return;
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) moveTutorialArrow(hud->getShopButtonPosition());
  } else if (sequence == "slidein" && arrowStep && backgroundSprite) {
    // The arrow goes three quarters across and 95 percent up the background. A box at (0, 0) of
    // 400 by 600 gives the point (300, 570).
    const engine::Rect box = backgroundSprite->getBoundingBox();
    moveTutorialArrow(engine::Point(box.origin.x + 0.75f * box.size.width, box.origin.y + 0.95f * box.size.height));
  }
}

// ---- touches ----

void TKShopScene::letCellGo() {
  // The weak pointer is null if the table has dropped the cell meanwhile, so there may be nothing
  // to scale back.
  if (heldCell) heldCell->imageIconScaleUp(false);
  heldCell = nullptr;
}

bool TKShopScene::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (hidden) {
    // A hidden panel starts counting fingers afresh, so a count left over from before cannot make
    // the next first touch look like a second one.
    touchCount = 0;
    return false;
  }
  ++touchCount;
  // A second finger is claimed but starts nothing, so the first one's drag state is left as it is.
  if (touchCount > 1) return true;
  // The bounding box is measured in the parent's space, so the touch has to be converted to that
  // space before the two are compared.
  engine::Node* space = backgroundSprite ? backgroundSprite->getParent() : nullptr;
  const engine::Point at = space ? space->convertTouchToNodeSpace(touch) : touch->getLocation();
  if (!backgroundSprite || !backgroundSprite->getBoundingBox().containsPoint(at)) {
    --touchCount;  // not claimed: its end never comes here
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->closeShopIfOpen(true);
    return false;
  }
  created = false;
  if (HelloWorld* farm = farmLayer()) {
    farm->setIsLayerMoving(false);
    farm->setLastTouchPoint(engine::Point(0, 0));
  }
  heldCell = nullptr;
  if (m_tableView && tableNode) {
    const engine::Rect box = backgroundSprite->getBoundingBox();
    const engine::Point origin = tableNode->getPosition() + box.origin;
    // The table's size is multiplied by the background's scale to match what is on screen: at
    // scale 1.5 a table of 420 by 600 covers 630 by 900.
    const engine::Size size = tableNode->getBoundingBox().size;
    const float scale = backgroundSprite->getScale();
    if (engine::Rect(origin.x, origin.y, size.width * scale, size.height * scale).containsPoint(at)) {
      heldCell = dynamic_cast<TKShopCell*>(cellForTouch(touch));
      // Only a press on the item's picture takes hold of the cell; elsewhere in the row nothing is
      // held, so moving the finger drags nothing out.
      if (heldCell && heldCell->imageIconTouched(touchInCell(touch))) {
        touchId = touch->getID();
        heldCell->imageIconScaleUp(true);
      } else {
        heldCell = nullptr;
      }
    }
  }
  charityTouch = false;
  TKVGProduct* item = heldCell ? heldCell->getShopItem() : nullptr;
  // A charity decoration the player does not own opens its popup instead of being dragged;
  // charityTouch makes ccTouchMoved ignore the rest of this touch. The icon object is made once
  // and kept for later presses.
  if (item && selectedTab == kGShopsCategoryDecoration && !owned(item->getKey()) &&
      isCharityRewardKey(item->getKey())) {
    charityTouch = true;
    if (!charityIcon) charityIcon = engine::RefPtr<TKCharityWaterIcon>::adopt(new TKCharityWaterIcon());
    charityIcon->showCharityWaterPopUp();
  }
  return true;
}

void TKShopScene::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  if (charityTouch) return;
  // Movement by a finger other than the one that pressed the picture lets the cell go, so no item
  // is created at the wrong place.
  if (heldCell && touch->getID() != touchId) letCellGo();
  engine::Node* space = backgroundSprite ? backgroundSprite->getParent() : nullptr;
  const engine::Point at = space ? space->convertTouchToNodeSpace(touch) : touch->getLocation();
  // The drag out begins once the finger passes the background's right edge. The flag then stays
  // set until the touch ends, even if the finger comes back.
  if (heldCell && !draggingOut && backgroundSprite && at.x > backgroundSprite->getBoundingBox().getMaxX()) {
    draggingOut = true;
    if (selectedTab == kGShopsCategoryDecoration) {
      // The row is kept for showShopPanel to scroll back to; a special decoration stores -1 so
      // that the list is rebuilt instead.
      lastDraggedDecorationRow = heldCell->getSepecialDecorationFlag() ? -1 : heldCell->getIdx();
    }
  }
  TKMainController* controller = TKMainController::getMainController();
  if (draggingOut && heldCell) {
    TKVGProduct* item = heldCell->getShopItem();
    if (heldCell->isPurchasable() && item) {
      // Handing the item to the HUD may lead to this panel being removed, and members are still
      // used afterwards.
      KWRef<TKShopScene> keep = KWRef<TKShopScene>::retain(this);
      if (controller) controller->setTouchDiffFromBaseForDrag(makeGridPoint(0, 0), nullptr);
      if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
        hud->createGridObjectWithItemType(item, item->getType(), touch);
      }
      SoundManager::sharedSoundManager()->playGrabEffect();
      hideShopTabCountForTab(selectedTab);
      created = true;
    }
    letCellGo();  // one object per touch
  }
  // Past this point only a touch that created an object here moves the farm; drags started
  // elsewhere are left alone.
  if (!controller || !controller->getIsObjectDragging() || !created) return;
  HelloWorld* farm = farmLayer();
  if (!farm) return;
  // The first move with an object marks the layer as moving and starts the timer; later moves only
  // update the point, so the timer is scheduled once per drag.
  if (farm->getIsLayerMoving()) {
    farm->setLastTouchPoint(touch->getLocation());
  } else if (controller->getMovingObject()) {
    farm->setIsLayerMoving(true);
    farm->setLastTouchPoint(touch->getLocation());
    startEdgeStep();
  }
}

// At an interval of 0.02 seconds the farm is moved up to 50 times a second, even while the finger
// rests at the edge and sends no move events.
void TKShopScene::startEdgeStep() { schedule(ENGINE_SCHEDULE_SEL(TKShopScene::edgeStep), kEdgeStepInterval); }

void TKShopScene::edgeStep(float dt) {
  if (HelloWorld* farm = farmLayer()) farm->moveLayerWithObjOnEdge(dt);
}

void TKShopScene::endTouch() {
  --touchCount;
  touchId = -1;
  draggingOut = false;
  created = false;
  letCellGo();
}

void TKShopScene::ccTouchEnded(engine::Touch*, engine::Event*) {
  endTouch();
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* proposed = controller ? controller->getMovingObject() : nullptr;
  if (!proposed || proposed->getObjectTouchState() == kObjectTouchStateHeld) return;
  engine::TMXLayer* tiles = controller->getBackgroundTMXLayer();
  const GridPoint point = tiles ? Settings::getPointAt(proposed->getPosition(), tiles->getMapTileSize(),
                                                       tiles->getLayerSize())
                                : makeGridPoint(-1, -1);
  if (HelloWorld* farm = farmLayer()) farm->setLastTouchPoint(engine::Point(0, 0));
  unschedule(ENGINE_SCHEDULE_SEL(TKShopScene::edgeStep));
  controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(point, false);
}

// The touch is over without a drop: its drag ends here, or the next touch would carry it on.
void TKShopScene::ccTouchCancelled(engine::Touch*, engine::Event*) {
  endTouch();
  unschedule(ENGINE_SCHEDULE_SEL(TKShopScene::edgeStep));
}

// ---- layout ----

engine::SEL_MenuHandler TKShopScene::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Selectors are given only for this panel as the target. The names, colon included, must match
  // those in the layout document exactly.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"treeTabPressed:", ENGINE_MENU_SEL(TKShopScene::treeTabPressed)},
      {"makerTabPressed:", ENGINE_MENU_SEL(TKShopScene::makerTabPressed)},
      {"animalTabPressed:", ENGINE_MENU_SEL(TKShopScene::animalTabPressed)},
      {"containerTabPressed:", ENGINE_MENU_SEL(TKShopScene::containerTabPressed)},
      {"decorationTabPressed:", ENGINE_MENU_SEL(TKShopScene::decorationTabPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
