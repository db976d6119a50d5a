// TKDonations: the charity donations popup, read from "TKDonations.ccbi". It shows the three
// charity decorations and the bundle with their prices; each donate button buys its row's product
// through the purchase overlay, and a completed donation closes the popup and thanks the player.
#pragma once

#include <string>
#include <vector>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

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
    engine::RefPtr<engine::MenuItem> TKDonations::*button;
    engine::RefPtr<engine::Sprite> TKDonations::*picture;
    engine::RefPtr<engine::LabelTTF> TKDonations::*name;
    engine::RefPtr<engine::LabelTTF> TKDonations::*price;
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::LabelTTF> titleLabel_;
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::Sprite> backgroundImage_;
  engine::RefPtr<engine::MenuItem> firstDonate_;
  engine::RefPtr<engine::MenuItem> secondDonate_;
  engine::RefPtr<engine::MenuItem> thirdDonate_;
  engine::RefPtr<engine::MenuItem> bundleButton_;
  engine::RefPtr<engine::MenuItem> learnButton_;
  engine::RefPtr<engine::MenuItem> crossButton_;
  engine::RefPtr<engine::Sprite> floor_fountain_;
  engine::RefPtr<engine::Sprite> happy_duck_family_;
  engine::RefPtr<engine::Sprite> marble_fountain_;
  engine::RefPtr<engine::LabelTTF> floorFountain_;
  engine::RefPtr<engine::LabelTTF> happyDuckFamily_;
  engine::RefPtr<engine::LabelTTF> marbleFountain_;
  engine::RefPtr<engine::LabelTTF> floorPrice_;
  engine::RefPtr<engine::LabelTTF> duckPrice_;
  engine::RefPtr<engine::LabelTTF> marblePrice_;
  engine::RefPtr<engine::LabelTTF> supportCharity_;
  engine::RefPtr<engine::LabelTTF> supportCharityDes1_;
  engine::RefPtr<engine::LabelTTF> supportCharityDes2_;
  engine::RefPtr<engine::LabelTTF> supportRecieve1_;
  engine::RefPtr<engine::LabelTTF> supportRecieve2_;
  engine::RefPtr<engine::LabelTTF> supportRecieve3_;
  engine::RefPtr<engine::LabelTTF> bundleButtontxt_;
  engine::RefPtr<engine::LabelTTF> learnMore_;
  engine::RefPtr<engine::LabelTTF> bonus;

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
