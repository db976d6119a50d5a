// TKRoadSideShopTVCell: the looks of a slot by status and side, the add cells, the level lock and
// the buyer's picture.
#include "TKRoadSideShopTVCell.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

constexpr const char* kLayoutFile = "TKRoadSideShopCell.ccbi";
constexpr const char* kSlotBackground = "shopCell.png";
constexpr const char* kAddCellBackground = "addSlotCellBg.png";
constexpr const char* kFriendsAddPicture = "addFriend.png";
constexpr const char* kPaidAddPicture = "AddCell.png";
const engine::Color3B kStrokeColour(255, 255, 255);
constexpr float kFriendsTextMinSize = 13;
constexpr float kFriendsTextMaxSize = 18;

// Only the neighbour visit counts as visiting; in every other game mode the slot is drawn in the
// owner's look.
bool visiting() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }

// Which members a slot of a status shows, by the table of looks; the owner's and the visitor's
// looks differ for statuses 1 to 3.
struct SlotLook {
  // lookOf() fills these by position, so a new or moved field must be matched in each of its
  // braced lists.
  bool news, icon, coin, price, count, buyer, sold, strip, createSale;
};

// Picks the look from status and side. An advertised slot, for example, shows the news mark to its
// owner but not to a visitor, while its icon, coin, price, count and strip show to both. An
// unknown status falls into the empty look, so it never shows a price or a buyer.
SlotLook lookOf(tk_kShopSlotStatus status, bool visitor) {
  switch (status) {
    case kShopSlotStatusAdvertised:
      return {!visitor, true, true, true, true, false, false, true, false};
    case kShopSlotStatusOnSale:
      return {false, true, true, true, true, false, false, true, false};
    case kShopSlotStatusSold:
      // A visitor sees a sold slot as an empty one without the owner's invitation.
      if (visitor) return {};
      // The icon stays on here because it carries the buyer's picture instead of the good; the
      // coin and the count are off, while the price keeps its strip.
      return {false, true, true, true, false, true, true, true, false};
    case kShopSlotStatusEmpty:
    default:
      return {false, false, false, false, false, false, false, false, !visitor};
  }
}

}  // namespace

// The fixed texts can be set only once the document has bound the labels, so this is done here and
// not in create(), which the layout loader calls for a bare node.
TKRoadSideShopTVCell* TKRoadSideShopTVCell::getInstance() {
  TKRoadSideShopTVCell* cell = KWReadLayoutView<TKRoadSideShopTVCell>(kLayoutFile);
  if (cell) cell->setLabelsFont();
  return cell;
}

TKRoadSideShopTVCell* TKRoadSideShopTVCell::create() { return engine::createAutoreleased<TKRoadSideShopTVCell>(); }

bool TKRoadSideShopTVCell::init() { return engine::TableViewCell::init(); }

TKRoadSideShopTVCell::~TKRoadSideShopTVCell() = default;

// Safe to call when nothing is registered, since a tag of -1 means just that. The manager is
// looked up without being made, and the tag is cleared even when there is no manager, so a second
// call does nothing.
void TKRoadSideShopTVCell::dropPictureRegistration() {
  if (m_pictureTag == -1) return;
  if (TKProfileImageManager* pictures = TKProfileImageManager::existingInstance())
    pictures->resetDelegateForTag(m_pictureTag);
  m_pictureTag = -1;
}

void TKRoadSideShopTVCell::setLabelsFont() {
  TKNodeText::setLocalisedText(soldLabel_.get(), "SOLD_TEXT");
  TKNodeText::setLocalisedText(CreateNewSaleLabel_.get(), "RSSHOP_CREATE_NEW_SALE");
  if (soldLabel_) soldLabel_->enableStroke(kStrokeColour, 2);
  // These labels get a stroke of 1 against 2 for the sold label. A label that the layout does not
  // bind is skipped.
  for (engine::LabelTTF* label : {buyerNameLabel_.get(), itemCountLabel_.get(), coinsCountLabel_.get(),
                                  unlockMessageLabel_.get(), CreateNewSaleLabel_.get()}) {
    if (label) label->enableStroke(kStrokeColour, 1);
  }
}

void TKRoadSideShopTVCell::updateCell(TKShopSlotModel* slot) {
  // A reused cell must not take an earlier buyer's picture.
  dropPictureRegistration();
  TKUtil::setSpriteTexture(cellBgSp_.get(), kSlotBackground);
  TKNodeText::setShown(newsSp_.get(), false);
  TKNodeText::setShown(specialCellCoinsCountLabel_.get(), false);
  TKNodeText::setShown(specialCellCurrancyIconSp_.get(), false);
  TKNodeText::setShown(specialCellPriceStripSprite_.get(), false);
  TKNodeText::setShown(friendAddSp_.get(), false);
  TKNodeText::setShown(unlockMessageLabel_.get(), false);
  TKNodeText::setShown(lockedItemBg_.get(), false);
  TKNodeText::setShown(lockItemLabel_.get(), false);
  if (!slot) return;

  const bool visitor = visiting();
  const tk_kShopSlotStatus status = slot->getStatus();
  const SlotLook look = lookOf(status, visitor);
  VGObject* good = VGObject::getObjectForKey(slot->getMetaId());
  TKNodeText::setShown(newsSp_.get(), look.news);
  TKNodeText::setShown(itemIconSp_.get(), look.icon);
  TKNodeText::setShown(currancyIconSp_.get(), look.coin);
  TKNodeText::setShown(coinsCountLabel_.get(), look.price);
  TKNodeText::setShown(itemCountLabel_.get(), look.count);
  TKNodeText::setShown(buyerNameLabel_.get(), look.buyer);
  TKNodeText::setShown(soldLabel_.get(), look.sold);
  TKNodeText::setShown(priceStripSprite_.get(), look.strip);
  TKNodeText::setShown(CreateNewSaleLabel_.get(), look.createSale);
  if (look.coin) TKUtil::setSpriteTexture(currancyIconSp_.get(), TKAsset::kCoinIcon);
  if (look.price) TKNodeText::setText(coinsCountLabel_.get(), std::to_string(slot->getPrice()));
  if (look.count) TKNodeText::setText(itemCountLabel_.get(), "x" + std::to_string(slot->getQuantity()));

  if (status == kShopSlotStatusAdvertised || status == kShopSlotStatusOnSale) {
    // A good the catalogue lacks has no thumbnail to show.
    if (good) {
      TKUtil::setSpriteTexture(itemIconSp_.get(), TKUtil::getThumnailImagePath(slot->getMetaId()));
    } else {
      TKNodeText::setShown(itemIconSp_.get(), false);
    }
    drawLevelLock(slot);
  }
  if (status == kShopSlotStatusSold && !visitor) {
    setUserFacebookImage(slot->getBuyerFacebookId(), slot->getBuyerKey());
    TKNodeText::setText(buyerNameLabel_.get(), slot->getBuyerName());
  }
}

// Locks a good only for a visitor whose level is below the item's. With an item level of 15, a
// player at 14 sees the lock and a text ending in 15, and one at 15 sees neither. Without a user
// the good shows unlocked.
void TKRoadSideShopTVCell::drawLevelLock(TKShopSlotModel* slot) {
  TKUser* player = TKGameState::sharedGameState()->getUser();
  const bool locked = visiting() && player && player->getLevel() < slot->getItemLevel();
  TKNodeText::setShown(lockedItemBg_.get(), locked);
  TKNodeText::setShown(lockItemLabel_.get(), locked);
  if (locked)
    TKNodeText::setText(lockItemLabel_.get(), TKUtil::localisedText("UNLOCK_AT_LEVEL_WITH_NEW_LINE") + " " +
                                                  std::to_string(slot->getItemLevel()));
}

void TKRoadSideShopTVCell::updateCellForAddCell(tk_kAddMoreCells kind, int value) {
  dropPictureRegistration();
  TKUtil::setSpriteTexture(cellBgSp_.get(), kAddCellBackground);
  TKNodeText::setShown(newsSp_.get(), false);
  if (kind != kAddMoreCellsFriends && kind != kAddMoreCellsGems && kind != kAddMoreCellsCoins) return;
  for (engine::Node* node : {static_cast<engine::Node*>(lockedItemBg_.get()), static_cast<engine::Node*>(lockItemLabel_.get()),
                             static_cast<engine::Node*>(coinsCountLabel_.get()), static_cast<engine::Node*>(itemCountLabel_.get()),
                             static_cast<engine::Node*>(buyerNameLabel_.get()), static_cast<engine::Node*>(currancyIconSp_.get()),
                             static_cast<engine::Node*>(itemIconSp_.get()), static_cast<engine::Node*>(soldLabel_.get()),
                             static_cast<engine::Node*>(priceStripSprite_.get())})
    TKNodeText::setShown(node, false);
  const bool paid = kind != kAddMoreCellsFriends;
  TKNodeText::setShown(unlockMessageLabel_.get(), !paid);
  TKNodeText::setShown(specialCellCoinsCountLabel_.get(), paid);
  TKNodeText::setShown(specialCellCurrancyIconSp_.get(), paid);
  TKNodeText::setShown(specialCellPriceStripSprite_.get(), paid);
  if (paid) {
    TKNodeText::setText(specialCellCoinsCountLabel_.get(), std::to_string(value));
    TKUtil::setSpriteTexture(specialCellCurrancyIconSp_.get(),
                             kind == kAddMoreCellsGems ? TKAsset::kGemIcon : TKAsset::kCoinIcon);
    TKUtil::setSpriteTexture(friendAddSp_.get(), kPaidAddPicture);
  } else {
    TKUtil::setSpriteTexture(friendAddSp_.get(), kFriendsAddPicture);
    TKNodeText::setText(unlockMessageLabel_.get(), TKUtil::localisedText("NEED_TEXT") + " " + std::to_string(value) +
                                                       TKUtil::localisedText("FRIENDS_TO_UNLOCK"));
    TKUtil::adjustLabelFontSize(unlockMessageLabel_.get(), kFriendsTextMinSize, kFriendsTextMaxSize);
  }
  TKNodeText::setShown(friendAddSp_.get(), true);
  TKNodeText::setShown(CreateNewSaleLabel_.get(), false);
}

void TKRoadSideShopTVCell::scaleDownCell() {
  // The scale is set outright and not multiplied, so repeated presses do not shrink the cell
  // further.
  if (cellBgSp_) cellBgSp_->setScale(kPressedScale);
}

void TKRoadSideShopTVCell::scaleToNormalCell() {
  if (cellBgSp_) cellBgSp_->setScale(1.0f);
}

// Registers for the picture before asking for it, since the request carries the tag. A texture
// that is not there yet comes back null, and the fallback picture is drawn until the manager calls
// updateImageTextureForId(). Without a Facebook id nothing is registered and the fallback is used
// directly.
void TKRoadSideShopTVCell::setUserFacebookImage(const std::string& facebookId, const std::string& buyerKey) {
  engine::Texture2D* texture = nullptr;
  if (!facebookId.empty()) {
    TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
    dropPictureRegistration();
    KWRef<TKProfileImageDelegateInfo> info = KWMakeRef<TKProfileImageDelegateInfo>(buyerKey, this);
    m_pictureTag = pictures->setDelegateAndGetTag(info.get());
    texture = pictures->getTextureForId(facebookId, m_pictureTag);
  }
  updateImageTextureForId(facebookId, buyerKey, texture);
}

void TKRoadSideShopTVCell::updateImageTextureForId(const std::string&, const std::string& userId,
                                                   engine::Texture2D* texture) {
  if (!itemIconSp_) return;
  if (!texture && TKUtil::isBotUser(userId)) texture = TKUtil::textureFromFile("bot" + userId + ".png");
  if (!texture) texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
  if (texture) itemIconSp_->setTexture(texture);
}
