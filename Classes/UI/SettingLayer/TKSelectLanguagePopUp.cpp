// TKSelectLanguagePopUp: the list, the table, the flag taps and the closing refreshes.
#include "TKSelectLanguagePopUp.h"

#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "TKLanguageCell.h"
#include "TKLanguageCellInfo.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKSettingLayer.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

namespace {

// Offers the configured languages in a table and applies a tapped one at once. getInstance
// prepares the popup, but its list stays empty until creatView fills languageInfos and builds the
// table. The table then asks for rows, each pairing two neighbouring entries of that list. A
// lifted flag changes the language, sets isLanguageChanged and redraws the popup's own texts. The
// rest of the game is refreshed in removePopUp, once, however many switches were made.
constexpr const char* kLayoutFile = "TKSelectLanguagePopUp.ccbi";

// Gives empty text without a user, so comparisons with a tapped code still work.
std::string playerLanguage() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLanguageCode() : "";
}

}  // namespace

TKSelectLanguagePopUp* TKSelectLanguagePopUp::create() { return engine::createAutoreleased<TKSelectLanguagePopUp>(); }

TKSelectLanguagePopUp::TKSelectLanguagePopUp()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)),
      languageInfos(KWRef<KWArray>::adopt(new KWArray())) {}

TKLanguageCell* TKSelectLanguagePopUp::getTouchedCell() const { return touchedCellAs<TKLanguageCell>(); }

TKSelectLanguagePopUp* TKSelectLanguagePopUp::getInstance() {
  TKSelectLanguagePopUp* popUp = KWReadLayoutView<TKSelectLanguagePopUp>(kLayoutFile);
  // A failed read ends here; callers must expect null.
  if (!popUp) return nullptr;
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  popUp->setTitle();
  popUp->setTouchEnabled(true);
  if (popUp->languageMenu) popUp->languageMenu->setHandlerPriority(kTouchPriority);
  return popUp;
}

void TKSelectLanguagePopUp::setTitle() {
  if (titleLabel) titleLabel->setString(KWLocaleManager::sharedInstance()->getValueForKey("SELECT_LANGUAGE_TEXT"));
}

// Call it once per popup: it appends to languageInfos without clearing it, so a second call would
// list the languages twice.
void TKSelectLanguagePopUp::creatView() {
  if (KWMap* languages = VGGameConfig::sharedInstance()->getSupportedLanguages()) {
    for (const auto& entry : *languages) {
      auto* language = dynamic_cast<KWMap*>(entry.second);
      // Entries that are not maps are skipped, so they take no place in the list.
      if (!language) continue;
      auto* info = new TKLanguageCellInfo(
          language->getStringValueForKey("flagImage", ""), language->getStringValueForKey("name", ""),
          language->getStringValueForKey("langCode", ""), false, language->getIntValueForKey("langOrder", -1));
      languageInfos->addValue(info);
      // Drops the reference from new once the array has the info, leaving the list to keep it.
      info->release();
    }
  }
  // Comes after the loop because the table's priority and its row count depend on the filled list.
  createTableView();
}

void TKSelectLanguagePopUp::createTableView() {
  const int count = languageInfos->count();
  // Four languages fill two rows and get -125, behind the popup's -132; a fifth needs a third row
  // and gets -135, ahead of it.
  const int priority = count > 4 ? kScrollingTablePriority : kStillTablePriority;
  // An existing table is kept, and without languages or a node to hold it none is built.
  if (m_tableView || count < 1 || !tableNode) return;
  makeTableView(tableNode.get(), priority);
}

unsigned int TKSelectLanguagePopUp::numberOfCellsInTableView(engine::TableView*) {
  return rowsFor(languageInfos->count(), kLanguagesPerRow);
}

engine::TableViewCell* TKSelectLanguagePopUp::createCellForIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = reusedCell<TKLanguageCell>(table);
  if (!cell) return nullptr;
  const int count = languageInfos->count();
  // With five languages, row 2 starts at entry 4; entry 5 is past the end, so the right side gets
  // null and updateCell hides it.
  const int left = static_cast<int>(idx) * kLanguagesPerRow;
  auto* leftInfo = left < count ? dynamic_cast<TKLanguageCellInfo*>(languageInfos->getValueAtIndex(left)) : nullptr;
  auto* rightInfo =
      left + 1 < count ? dynamic_cast<TKLanguageCellInfo*>(languageInfos->getValueAtIndex(left + 1)) : nullptr;
  cell->updateCell(leftInfo, rightInfo);
  return cell;
}

bool TKSelectLanguagePopUp::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundImage.get());
}

void TKSelectLanguagePopUp::iconPressed() {
  getTouchedCell()->cellIconScaleUp(true);
  SoundManager::sharedSoundManager()->playGrabEffect();
}

void TKSelectLanguagePopUp::iconLifted() {
  TKLanguageCell* cell = getTouchedCell();
  if (!cell) return;
  // The flag shrinks back before any early return, so it does not stay enlarged when nothing is
  // switched.
  cell->cellIconScaleDown(true);
  const std::string code = cell->getLanguageCode();
  // Tapping the current language ends here, without a reload or a changed flag.
  if (code == playerLanguage()) return;
  // The user's code and isLanguageChanged are touched only once the switch has succeeded, so a
  // refused one leaves both as they were.
  if (!TKUtil::changeCurrentLanguageWith(VGUtil::getLanguageCodeFromString(code))) return;
  isLanguageChanged = true;
  // Must precede the reload, because updateCell places the check mark by the user's code.
  if (TKUser* user = TKGameState::sharedGameState()->getUser()) user->setLanguageCode(code);
  setTitle();
  // Reloading reuses the cells: the touched one may now show another row, so it is not touched.
  m_tableView->reloadData();
}

void TKSelectLanguagePopUp::iconCancelled() {
  if (TKLanguageCell* cell = getTouchedCell()) cell->cellIconScaleDown(true);
}

void TKSelectLanguagePopUp::closeButtonPressed(engine::Ref*) {
  // The manager's removal can release the popup, so this reference holds it until the handler
  // ends.
  engine::RefPtr<TKSelectLanguagePopUp> self = engine::RefPtr<TKSelectLanguagePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKSelectLanguagePopUp::removePopUp() {
  engine::RefPtr<TKSelectLanguagePopUp> self = engine::RefPtr<TKSelectLanguagePopUp>::retain(this);
  // The HUD may not exist; the refreshes that need it are then skipped, and the popup is still
  // removed.
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  // Any switch made here refreshes the other texts, whatever the last touch was.
  if (isLanguageChanged) {
    if (hud) hud->performLanguageChangeTasks();
    if (TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager())
      tutorial->performLanguageChangedTasks();
    TKInAppOverlay::sharedInstance()->populateInAppItems();
  }
  // The settings popup is looked up by tag among the HUD's children, and the cast guards against
  // another type under that tag. This step also runs when no language was switched.
  if (auto* settings = hud ? dynamic_cast<TKSettingLayer*>(hud->getChildByTag(kPopUpTagSettings)) : nullptr)
    settings->updateLanguageFlag(TKUtil::getLanguageFlagPath());
  // Detaching comes last, after the work that still reads this popup's state.
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKSelectLanguagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                              const char* selectorName) {
  // Answers for the popup's own selectors; any other target gets null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKSelectLanguagePopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
