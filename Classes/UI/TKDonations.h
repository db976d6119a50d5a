// TKDonations: the charity donations popup, read from "TKDonations.ccbi". It shows the three
// charity decorations and the bundle with their prices; each donate button buys its row's product
// through the purchase overlay, and a completed donation closes the popup and thanks the player.
#pragma once

#include <string>
#include <vector>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKLearnMoreLayer;
class TKVGInAppItem;

class TKDonations : public TKLayoutPopUp, public TKInAppOverlayDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kCloseDelay = 2.0f;
  // The decorations the charity rows reward are read from this catalogue category.
  static constexpr const char* kDecorationCategory = "1_1";

  // One donate button: the charity row it sells and the members that show it (no picture, name
  // or price label for the bundle, whose price goes into its caption).
  struct DonationRow {
    const char* itemKey;
    KWLayoutMember<engine::MenuItem> TKDonations::*button;
    KWLayoutMember<engine::Sprite> TKDonations::*picture;
    KWLayoutMember<engine::LabelTTF> TKDonations::*name;
    KWLayoutMember<engine::LabelTTF> TKDonations::*price;
  };
  static const DonationRow kDonationRows[4];

  // The popup read from its document (autoreleased), neither filled nor shown; none when the
  // document gives none.
  static TKDonations* getInstance();
  static TKDonations* create();
  TKDonations();
  ~TKDonations() override;
  bool init() override;

  // Fills texts, pictures and prices from the charity rows and the decorations they reward.
  void showDonationPop();
  // "$" and the default price when the partner gives no localised price ("$4.99", "$5").
  static std::string priceText(TKVGInAppItem* item);

  void firstDonationBtnPressed(engine::Ref* sender);
  void secondDonationBtnPressed(engine::Ref* sender);
  void thirdDonationBtnPressed(engine::Ref* sender);
  void bundleBtnPressed(engine::Ref* sender);
  void learnBtnPressed(engine::Ref* sender);
  void closeBtnPressed(engine::Ref* sender);
  void closeDonationPopUp();
  void removePopUp() override;
  void enableButtons();

  void inAppFailedForIdentifier() override;
  void inAppSuccessForIdentifier() override;
  void inAppSuccessForIdentifierBeforeForcePost() override;
  void inAppSuccessForIdentifierCallback(float dt);

  // Cuts text at every separator and appends the pieces to pieces; a trailing separator adds no
  // piece, two in a row an empty one. Answers a copy of the list.
  static std::vector<std::string> split(const std::string& text, char separator, std::vector<std::string>& pieces);

  bool isBusy() const { return busy; }
  const std::string& getProductId() const { return productId; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage_);
  KW_LAYOUT_MEMBER(engine::MenuItem, firstDonate_);
  KW_LAYOUT_MEMBER(engine::MenuItem, secondDonate_);
  KW_LAYOUT_MEMBER(engine::MenuItem, thirdDonate_);
  KW_LAYOUT_MEMBER(engine::MenuItem, bundleButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, learnButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, crossButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, floor_fountain_);
  KW_LAYOUT_MEMBER(engine::Sprite, happy_duck_family_);
  KW_LAYOUT_MEMBER(engine::Sprite, marble_fountain_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, floorFountain_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, happyDuckFamily_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, marbleFountain_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, floorPrice_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, duckPrice_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, marblePrice_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportCharity_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportCharityDes1_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportCharityDes2_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportRecieve1_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportRecieve2_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, supportRecieve3_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bundleButtontxt_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, learnMore_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bonus);

 private:
  // The charity row of the map under the key, or none.
  static TKVGInAppItem* charityItem(const char* itemKey);
  // Shows the decoration the row rewards; false (the row as laid out) when it names none.
  bool fillDecoration(const DonationRow& row, TKVGInAppItem* item);
  void fillTexts(TKVGInAppItem* bundle);
  // Buys the product of the button's row, unless a purchase is under way.
  void donate(const DonationRow& row);

  bool busy = false;
  std::string productId;
  // The learn-more page this popup opened; it may go first.
  engine::WeakPtr<TKLearnMoreLayer> learnMorePage;
};
