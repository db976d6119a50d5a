// TKStoragePopUp: the goods table, the capacity panel, the icon press feedback, closing and the
// way to the upgrade popup.
#include "TKStoragePopUp.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "TKStorageBar.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKStorageCell.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/Storage/TKStorageManager.h"
#include "TKStoragePopUpInfo.h"
#include "TKStorageUpgradePopUp.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

namespace {

// Shows a building's goods in a table of three-slot rows, with a panel for the used and total
// capacity. getInstance reads the layout, loads the goods and builds the table through
// initViewFor, then stores the type that updatePanel needs to look up the building. The goods list
// is kept as a member because the table asks for its rows later. A pressed icon is tracked through
// the base class's touched cell, which must be scaled back before it is forgotten. Both button
// handlers take the popup down through the popup manager, and the upgrade handler then opens
// TKStorageUpgradePopUp.
constexpr const char* kLayoutFile = "TKStoragePopUp.ccbi";
const engine::Color3B kRed(255, 0, 0);

// Gives null past the end of the list, which updateCell turns into a hidden slot. With 7 goods,
// row 2 asks for indexes 6, 7 and 8 and gets one model and two nulls. The index must not be
// negative.
TKStorageItemModel* goodAt(KWArray* items, int index) {
  return items && index < items->count() ? dynamic_cast<TKStorageItemModel*>(items->getValueAtIndex(index)) : nullptr;
}

TKControlLayer* hudLayer() { return TKControlLayer::existingControlLayer(); }

}  // namespace

TKStoragePopUp* TKStoragePopUp::getInstance(int storageType, bool playTapSound) {
  TKStoragePopUp* popUp = KWReadLayoutView<TKStoragePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  popUp->initViewFor(storageType);
  // updatePanel below finds the building by this field. Its default is the barn, so a silo popup
  // would show the barn's capacity if the panel were updated first.
  popUp->storageType = storageType;
  if (popUp->buttonsMenu) popUp->buttonsMenu->setHandlerPriority(kTouchPriority);
  if (playTapSound) SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  popUp->updatePanel();
  return popUp;
}

TKStoragePopUp* TKStoragePopUp::create() { return engine::createAutoreleased<TKStoragePopUp>(); }

TKStoragePopUp::TKStoragePopUp() : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

TKStorageCell* TKStoragePopUp::getTouchedCell() const { return touchedCellAs<TKStorageCell>(); }

void TKStoragePopUp::initViewFor(int type) {
  items.reset();
  TKNodeText::setLocalisedText(upgradeLabel.get(), "UPGRADE_LABEL");
  if (storageLabel) {
    storageLabel->setString(TKUtil::localisedText("STORAGE_LABEL"));
    TKUtil::adjustLabelFontSize(storageLabel.get(), 10, 23);
  }
  TKNodeText::setLocalisedText(noItemLabel.get(), "NO_ITEM_AVAILABLE");
  TKNodeText::setLocalisedText(noUpgradeLabel.get(), "NO_MORE_UPGARDE_AVAILABLE");
  // Any type other than the barn is handled as the silo.
  if (type == kGStorageTypeBarn) {
    TKNodeText::setLocalisedText(titleLabel.get(), "BARN_UI_TITLE");
    // The list arrives with a reference the caller has to release; adopt takes that one over
    // instead of adding a second.
    items = KWRef<KWArray>::adopt(
        TKBarnManager::sharedBarnManager()->getAllStorageItemsForStorageIdR(TKCentralStorageWrapper::kBarnStorageId));
  } else {
    TKNodeText::setLocalisedText(titleLabel.get(), "SILO_UI_TITLE");
    items = KWRef<KWArray>::adopt(TKStorageManager::sharedStorageManager()->getAllStorageItemsForStorageIdR(
        TKCentralStorageWrapper::kSiloStorageId));
  }
  createTableView();
}

void TKStoragePopUp::createTableView() {
  const int count = items ? items->count() : 0;
  // An empty or missing list shows the notice and makes no table.
  if (count < 1) {
    TKNodeText::setShown(noItemLabel.get(), true);
    return;
  }
  // A table that already exists is kept, so calling this again does not stack a second one on the
  // node.
  if (!tableNode || m_tableView) return;
  // Nine goods fill three rows and get priority -125, behind the popup's own -132; a tenth starts
  // a fourth row and moves the table to -135, ahead of the popup. Lower numbers receive touches
  // first.
  makeTableView(tableNode.get(), count > kScrollingThreshold ? kScrollingTablePriority : kStillTablePriority);
}

unsigned int TKStoragePopUp::numberOfCellsInTableView(engine::TableView*) {
  return rowsFor(items ? items->count() : 0, kGoodsPerRow);
}

engine::TableViewCell* TKStoragePopUp::createCellForIndex(engine::TableView* table, unsigned int row) {
  auto* cell = reusedCell<TKStorageCell>(table);
  if (!cell) return nullptr;
  // The last row's slots past the last good stay empty.
  const int first = static_cast<int>(row) * kGoodsPerRow;
  cell->updateCell(goodAt(items.get(), first), goodAt(items.get(), first + 1), goodAt(items.get(), first + 2));
  return cell;
}

void TKStoragePopUp::updatePanel() {
  TKStorageController* storage = TKStorageController::sharedTKStorageController();
  TKUIObject* object = storage->getStorageUIObject(storageType);
  // With no placed building the panel stays as it was laid out, and the upgrade button is not
  // hidden.
  if (!object) return;
  // One record is kept for the panel and filled again on each update.
  if (!info) info = KWMakeRef<TKStoragePopUpInfo>();
  storage->populateStorageInfo(info.get(), object, false);
  const int used = info->getUsedCap();
  const int capacity = info->getStorageCap();
  updateProgressBar(used, capacity);
  updateProgressBarText(used, capacity);
  // This works one way: nothing here shows the button again, since the popup is replaced when an
  // upgrade is started.
  if (!info->isNextLevelExist()) {
    showNoUpgradeAvailable();
    hideUpgradeButton();
  }
}

void TKStoragePopUp::updateProgressBar(int used, int capacity) {
  TKStorageBar::fill(statusBarStart.get(), statusBarMid.get(), statusBarEnd.get(), used, capacity);
}

void TKStoragePopUp::updateProgressBarText(int used, int capacity) {
  TKNodeText::setText(statusLeftLabel.get(), KWLocaleManager::formatText("%d", {std::to_string(used)}));
  TKNodeText::setText(statusLabel.get(), KWLocaleManager::formatText("/%d", {std::to_string(capacity)}));
  if (statusLeftLabel) {
    // True while more than two units are free. At 47 of 50, 49 is below 50 and the number takes
    // the capacity label's colour; at 48 of 50 the sum reaches 50 and it turns red.
    const bool roomy = used + 2 < capacity;
    statusLeftLabel->setFontFillColor(roomy && statusLabel ? statusLabel->getFontFillColor() : kRed);
  }
  if (statusLabel) TKUtil::adjustLabelFontSize(statusLabel.get(), 10, 35);
  if (statusLeftLabel) TKUtil::adjustLabelFontSize(statusLeftLabel.get(), 10, 35);
}

void TKStoragePopUp::showNoUpgradeAvailable() {
  if (!noUpgradeLabel) return;
  noUpgradeLabel->setString(TKUtil::localisedText("NO_MORE_UPGRADE_AVAILABLE"));
  noUpgradeLabel->setVisible(true);
}

void TKStoragePopUp::hideUpgradeButton() {
  TKNodeText::setShown(upgradeButton.get(), false);
  TKNodeText::setShown(upgradeLabel.get(), false);
}

void TKStoragePopUp::releasePressedIcon() {
  // getTouchedCell reads m_touchedCell, so the icon has to shrink before the reset; afterwards the
  // cell could no longer be found and would stay enlarged.
  if (TKStorageCell* cell = getTouchedCell()) cell->cellIconScaleUp(false);
  m_touchedCell.reset();
}

void TKStoragePopUp::closeButtonPressed(engine::Ref*) {
  // Holds the popup through the handler, because removing it from the manager may release the last
  // other reference.
  engine::RefPtr<TKStoragePopUp> self = engine::RefPtr<TKStoragePopUp>::retain(this);
  // Done while the popup is still up, so neither an enlarged icon nor the information box outlasts
  // it.
  releasePressedIcon();
  if (TKControlLayer* hud = hudLayer()) hud->hideInformationBox(false);
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeCurrentPopUp();
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->removeAttributeWindow(true, false);
    controller->setSelectedObject(nullptr);
  }
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKStoragePopUp::upgradeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKStoragePopUp> self = engine::RefPtr<TKStoragePopUp>::retain(this);
  TKStorageController* storage = TKStorageController::sharedTKStorageController();
  TKUIObject* object = storage->getStorageUIObject(storageType);
  if (!object) return;
  KWRef<TKStoragePopUpInfo> record = KWMakeRef<TKStoragePopUpInfo>();
  // The materials are read at the time of the press into a record of their own, which keeps the
  // map alive until the upgrade popup has retained it.
  storage->populateStorageInfo(record.get(), object, false);
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  if (storageType == kGStorageTypeBarn) analytics->logStorageUpgrade("BARNUPGRADE");
  if (storageType == kGStorageTypeSilo) analytics->logStorageUpgrade("SILOUPGRADE");
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  // Must come before addAndShowPopUp, as the call does not say which popup to remove.
  if (manager) manager->removeCurrentPopUp();
  if (TKStorageUpgradePopUp* upgrade = TKStorageUpgradePopUp::getInstance()) {
    upgrade->setTag(kPopUpTagStorageUpgrade);
    upgrade->updateUiForStorageType(object, record->getUpgradeItemsMap());
    if (manager) manager->addAndShowPopUp(upgrade);
  }
  // Clears the selection once the popups have been exchanged, even if no upgrade popup could be
  // made.
  if (TKMainController* controller = TKMainController::getMainController()) controller->setSelectedObject(nullptr);
}

void TKStoragePopUp::removePopUp() { removeFromParentAndCleanup(true); }

// The table's place counts scaled with the background here.
bool TKStoragePopUp::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundSprite_.get(), HostPlace::kScaled);
}

void TKStoragePopUp::iconPressed() {
  TKStorageCell* cell = getTouchedCell();
  // Needs a touched TKStorageCell to be set already; the same cell supplies the key for the
  // information box.
  cell->cellIconScaleUp(true);
  if (TKControlLayer* hud = hudLayer()) hud->showInformationBox(cell->getMetaKey(), kInformationViewDescription);
}

void TKStoragePopUp::iconLifted() {
  releasePressedIcon();
  if (TKControlLayer* hud = hudLayer()) hud->hideInformationBox(false);
}

engine::SEL_MenuHandler TKStoragePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKStoragePopUp::closeButtonPressed)},
      {"upgradeButtonPressed:", ENGINE_MENU_SEL(TKStoragePopUp::upgradeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
