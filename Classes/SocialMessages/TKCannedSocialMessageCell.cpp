// TKCannedSocialMessageCell: filling a row and picking one of its goods.
#include "TKCannedSocialMessageCell.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKWriteCannedSocialMessagePopUp.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

// Fills a table row with up to two goods and passes the pressed one on to the composer. updateCell
// keeps references to both models, and the press handlers read those same references later, so
// what a press picks is whatever the last updateCell was given. Both handlers end in pick, which
// animates the button and then writes the good's id and icon into the composer.
constexpr const char* kLayoutFile = "CannedSocialMessageCell.ccbi";

// The good's count in the label and, when it has a thumbnail, the thumbnail on the button; true
// when the thumbnail was set.
bool showGood(TKStorageItemModel* good, engine::LabelTTF* count, engine::MenuItemImage* button) {
  // The count is written before the thumbnail is looked up, so it is current even when the result
  // is false.
  if (count) count->setString(std::to_string(good->getCount()));
  const std::string path = TKUtil::getThumnailImagePath(good->getMetaId());
  if (path.empty() || !button) return false;
  // Each button state gets its own sprite, as a node can have only one parent at a time.
  button->setNormalImage(engine::Sprite::create(path));
  button->setSelectedImage(engine::Sprite::create(path));
  return true;
}

}  // namespace

TKCannedSocialMessageCell* TKCannedSocialMessageCell::getInstance() {
  return KWReadLayoutView<TKCannedSocialMessageCell>(kLayoutFile);
}

TKCannedSocialMessageCell* TKCannedSocialMessageCell::create() {
  return engine::createAutoreleased<TKCannedSocialMessageCell>();
}

bool TKCannedSocialMessageCell::init() { return engine::TableViewCell::init(); }

TKCannedSocialMessageCell::~TKCannedSocialMessageCell() {}

void TKCannedSocialMessageCell::setParentRef(TKWriteCannedSocialMessagePopUp* composer) { parent = composer; }

void TKCannedSocialMessageCell::updateCell(TKStorageItemModel* left, TKStorageItemModel* right) {
  leftItem = KWRef<TKStorageItemModel>::retain(left);
  rightItem = KWRef<TKStorageItemModel>::retain(right);
  // A null left good leaves the left button and count showing what they did before; only the right
  // side is ever hidden.
  if (left) showGood(left, leftItemCountLbl_.get(), leftMenuItem_.get());
  if (right) {
    // Without a thumbnail the right side keeps its visibility, as the layout or the last row left it.
    if (showGood(right, rightItemCountLbl_.get(), rightMenuItem_.get())) {
      TKNodeText::setShown(rightMenuItem_.get(), true);
      TKNodeText::setShown(rightItemCountLbl_.get(), true);
    }
  } else {
    TKNodeText::setShown(rightMenuItem_.get(), false);
    TKNodeText::setShown(rightItemCountLbl_.get(), false);
  }
  if (mainMenu_) mainMenu_->setHandlerPriority(kTouchPriority);
}

void TKCannedSocialMessageCell::pick(engine::MenuItemImage* button, TKStorageItemModel* good) {
  if (button) {
    // The button shrinks to half its size in 0.09 seconds and the reverse brings it back in
    // another 0.09. This comes before the checks below, so the button reacts even when nothing can
    // be picked.
    engine::ScaleBy* shrink = engine::ScaleBy::create(kPulseSeconds, kPulseScale);
    button->runAction(engine::Sequence::createWithTwoActions(shrink, shrink->reverse()));
  }
  TKWriteCannedSocialMessagePopUp* composer = parent.get();
  // The composer is only watched, so it may be gone by the time of the press.
  if (!composer || !good) return;
  composer->setMessageStringLabel(good->getMetaId());
  // The path is empty for a good without a thumbnail, the case showGood tests for.
  composer->setSelectedItemIcon(TKUtil::getThumnailImagePath(good->getMetaId()));
}

void TKCannedSocialMessageCell::leftItemPressed(engine::Ref*) { pick(leftMenuItem_.get(), leftItem.get()); }

void TKCannedSocialMessageCell::rightItemPressed(engine::Ref*) { pick(rightMenuItem_.get(), rightItem.get()); }

engine::SEL_MenuHandler TKCannedSocialMessageCell::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                  const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"leftItemPressed", ENGINE_MENU_SEL(TKCannedSocialMessageCell::leftItemPressed)},
      {"rightItemPressed", ENGINE_MENU_SEL(TKCannedSocialMessageCell::rightItemPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
