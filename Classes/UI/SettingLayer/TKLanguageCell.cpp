// TKLanguageCell: filling a row and answering touches on its flags.
#include "TKLanguageCell.h"

#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/GameState/TKGameState.h"
#include "TKLanguageCellInfo.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Shows up to two languages in one table row and remembers which of their flags was touched.
// updateCell fills both sides and marks the player's own language. cellIconTouched then records
// side 1 or 2 in touchedIconIndex, and the scaling, the getters and updateSelectedCell all work on
// that side. A hit test therefore has to come before them; until one succeeds the index is 0 and
// they do nothing or return empty text.
constexpr const char* kLayoutFile = "TKLanguageCell.ccbi";

// Writes one side through the sprites and strings passed in, so the left and right halves share
// the same steps. The code and path are kept for the getters, which are asked after a touch.
void fillSide(const TKLanguageCellInfo* info, const std::string& playerCode, engine::Sprite* flag,
              engine::LabelTTF* name, engine::Sprite* check, std::string& code, std::string& path) {
  if (flag) {
    if (engine::Texture2D* texture = TKUtil::textureFromFile(info->getImagePath())) {
      flag->setTexture(texture);
      engine::Size size = texture->getContentSize();
      // A new texture may differ in size from the old one, so the rectangle is reset to cover the
      // whole image.
      flag->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    }
  }
  if (name) name->setString(info->getLanguageName());
  // Set in both directions, because a reused cell may still show the mark of its former row.
  TKNodeText::setShown(check, info->getLanguageCode() == playerCode);
  code = info->getLanguageCode();
  path = info->getImagePath();
}

// The visibility test makes the hidden right flag of a half-filled row untouchable.
bool onShownFlag(const engine::Sprite* flag, const engine::Point& point) {
  return flag && flag->isVisible() && flag->getBoundingBox().containsPoint(point);
}

}  // namespace

TKLanguageCell* TKLanguageCell::getInstance() { return KWReadLayoutView<TKLanguageCell>(kLayoutFile); }

TKLanguageCell* TKLanguageCell::create() { return engine::createAutoreleased<TKLanguageCell>(); }

TKLanguageCell::~TKLanguageCell() {}

void TKLanguageCell::updateCell(TKLanguageCellInfo* left, TKLanguageCellInfo* right) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Without a user the code is empty, so no language with a real code gets the check mark.
  const std::string playerCode = user ? user->getLanguageCode() : "";
  if (left) {
    fillSide(left, playerCode, cell1_backgroundImage.get(), cell1_countryName.get(), cell1_checkImage.get(),
             languageCode1, flagImagePath1);
  }
  if (right) {
    fillSide(right, playerCode, cell2_backgroundImage.get(), cell2_countryName.get(), cell2_checkImage.get(),
             languageCode2, flagImagePath2);
    // The cell may last have served a row without a right side, so the flag and name are shown
    // again.
    TKNodeText::setShown(cell2_backgroundImage.get(), true);
    TKNodeText::setShown(cell2_countryName.get(), true);
    return;
  }
  TKNodeText::setShown(cell2_backgroundImage.get(), false);
  TKNodeText::setShown(cell2_countryName.get(), false);
  TKNodeText::setShown(cell2_checkImage.get(), false);
  // The stored strings go too, so the getters cannot return a language from the row shown before.
  languageCode2.clear();
  flagImagePath2.clear();
}

bool TKLanguageCell::cellIconTouched(const engine::Point& point) {
  if (onShownFlag(cell1_backgroundImage.get(), point)) {
    touchedIconIndex = 1;
    return true;
  }
  if (onShownFlag(cell2_backgroundImage.get(), point)) {
    touchedIconIndex = 2;
    return true;
  }
  // A miss leaves touchedIconIndex at its earlier value, so callers must go by the result.
  return false;
}

engine::Sprite* TKLanguageCell::touchedFlag() const {
  switch (touchedIconIndex) {
    case 1:
      return cell1_backgroundImage.get();
    case 2:
      return cell2_backgroundImage.get();
    default:
      return nullptr;
  }
}

void TKLanguageCell::cellIconScaleUp(bool) {
  if (engine::Sprite* flag = touchedFlag()) flag->setScale(kTouchedScale);
}

void TKLanguageCell::cellIconScaleDown(bool) {
  if (engine::Sprite* flag = touchedFlag()) flag->setScale(1.0f);
}

std::string TKLanguageCell::getLanguageCode() const {
  switch (touchedIconIndex) {
    case 1:
      return languageCode1;
    case 2:
      return languageCode2;
    default:
      return "";
  }
}

std::string TKLanguageCell::getCountryFlagPath() const {
  switch (touchedIconIndex) {
    case 1:
      return flagImagePath1;
    case 2:
      return flagImagePath2;
    default:
      return "";
  }
}

// Adds a mark without clearing the other side's; old marks go when updateCell fills the cell
// again.
void TKLanguageCell::updateSelectedCell() {
  if (touchedIconIndex == 1) TKNodeText::setShown(cell1_checkImage.get(), true);
  if (touchedIconIndex == 2) TKNodeText::setShown(cell2_checkImage.get(), true);
}
