// TKTrainOrdersPopUp: the popup of the train standing at the station, read from
// "TKTrainOrdersPopUp.ccbi": its nine orders as three rows of three cells, the selected order's
// goods, rewards and fill and help buttons, the shipment's rewards and the countdown to the
// departure. On a neighbour's farm only orders whose owner asked for help are selectable and the
// fill gives help. At most one exists; the manager of the farm shown knows it while it is open.
#pragma once

#include <string>
#include <vector>

#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWMap;
class TKTrainCastConfirmPopUp;
class TKTrainOrderItemMenuCell;
class TKTrainOrderModel;

class TKTrainOrdersPopUp : public TKLayoutLayer<TKLayer>,
                           public TKSocialManagerDelegate,
                           public AnimationNode,
                           public TKProfileImageDelegate {
 public:
  static constexpr const char* kLayoutFile = "TKTrainOrdersPopUp.ccbi";
  static constexpr const char* kCellBackground = "frame_4.png";
  static constexpr int kTouchPriority = -132;
  static constexpr int kRows = 3;
  static constexpr int kColumns = 3;
  static constexpr float kTimerInterval = 1.0f;

  // Read from its layout with its nine hidden cells, registered with the manager of the farm
  // shown (autoreleased, not yet shown); none without the layout.
  static TKTrainOrdersPopUp* getInstance();
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainOrdersPopUp* create();
  TKTrainOrdersPopUp();
  ~TKTrainOrdersPopUp() override;
  bool init() override;
  int getObjectType() override;

  // Fills the grid and the shipment from the manager and starts the countdown; "LOADING" while
  // the manager has no orders yet.
  void populateOrdersView();
  // Selects the order and shows its detail.
  void refreshViewForOrderId(const std::string& orderId);
  // Draws the order's cell for its state and side.
  void updateCellBgImageForState(TKTrainOrderModel* order);
  // Whether the order may be selected on this side.
  bool isDiplayRequired(TKTrainOrderModel* order) const;
  // The one-second countdown to the departure.
  void updateTrainTimer(float dt);
  void playAnimation(const char*, float) {}

  void shipButtonPressed(engine::Ref* sender);
  void orderFillButtonPressed(engine::Ref* sender);
  void askForHelpButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  // Off the manager, then off its parent.
  void removePopUp() override;
  void resourceNeededCallback(bool done, int price) override;

  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override {}
  void updateImageTextureForId(const std::string& userId, const std::string& orderId,
                               engine::Texture2D* texture) override;
  void completedAnimationSequenceNamed(const char*) override {}

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Anchor points of the reward effects, on the farm's main layer.
  engine::Point getXpPos() const { return m_xpPos; }
  engine::Point getCoinPos() const { return m_coinPos; }
  engine::Point getItemPos() const { return m_itemPos; }
  engine::Point getVoucherPos() const { return m_voucherPos; }
  engine::Point getTrainXpPos() const { return m_trainXpPos; }
  engine::Point getTrainPointPos() const { return m_trainPointPos; }
  engine::Point getTrainVoucherPos() const { return m_trainVoucherPos; }

  const std::string& getSelectedOrderId() const { return m_selectedOrderId; }
  bool isTrainAtStation() const { return m_trainAtStation; }
  int getRemainingSeconds() const { return m_remainingSeconds; }
  // The cell of an order id "0" to "8", or none.
  TKTrainOrderItemMenuCell* getCell(const std::string& orderId) const;
  TKTrainCastConfirmPopUp* getCastConfirm() const { return m_castConfirm.get(); }
  // Picture registrations held, by tag.
  KWMap* getProfileRegistrations() const { return m_profileRegistrations.get(); }

  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::Menu, orderMenu_);
  KW_LAYOUT_MEMBER(engine::MenuItem, closeButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noOrderLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainLoadingLbl_);
  KW_LAYOUT_MEMBER(engine::Node, itmTableNode_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImg_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemsBgSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, orderItemsLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, XPsCountLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, xpIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, coinsCountLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itmInvntryCntLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itmReqCntLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, tickIcon_);
  KW_LAYOUT_MEMBER(engine::MenuItem, orderFillBtn_);
  KW_LAYOUT_MEMBER(engine::MenuItem, askHelpButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, askHelpButtonLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, voucherIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, voucherCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, shipmentTitleLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, shipMenuBtn_);
  KW_LAYOUT_MEMBER(engine::Sprite, trainPointsIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainPointsCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeBonusLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeBonusLblToo_);
  KW_LAYOUT_MEMBER(engine::Sprite, trainXpIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainXpCountLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, trainVoucherIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainVoucherLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainTimeTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainTimerLbl_);

 private:
  void initOrdersMenuArray();
  void updateLabelsText();
  void calcPositions();
  void displayLoading(bool loaded);
  void showOrderItemInfo(bool show);
  void applyNeighbourSideSettings(bool neighbour);
  void displayNoSelectedOrder();
  void applyEffectOnShipButton();
  void fillCells(KWMap* orders);
  void fillShipment();
  void showOrderDetail(TKTrainOrderModel* order);
  void showHelperPicture(TKTrainOrderModel* order);
  void showTimeBonus();
  void closeAtStationEnd();
  void refreshStationSign(bool show);
  void resetProfileDelegates();
  void leaveManager();

  engine::Point m_xpPos;
  engine::Point m_coinPos;
  engine::Point m_itemPos;
  engine::Point m_voucherPos;
  engine::Point m_trainXpPos;
  engine::Point m_trainPointPos;
  engine::Point m_trainVoucherPos;
  std::string m_selectedOrderId;
  bool m_trainAtStation = true;
  int m_remainingSeconds = 0;
  KWRef<KWMap> m_profileRegistrations;
  std::vector<engine::RefPtr<TKTrainOrderItemMenuCell>> m_cells;
  // The confirmation this popup opened; the popup manager holds it while it is open.
  engine::WeakPtr<TKTrainCastConfirmPopUp> m_castConfirm;
};
