// TKUIRoadsideShop: the farm sprite of the roadside stall: the stall's picture with a blinking
// sold icon above it, the tap that opens the roadside shop popup, the sales a game-state reply
// reports, and the steps of unlocking further slots on the stall model. Registered with the main
// controller while it exists.
#pragma once

#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class KWArray;
class TKRoadsideShop;
class TKVGRoadsideShopProduct;
class TKVGUnlockInfo;

class TKUIRoadsideShop : public TKUIObject {
 public:
  static constexpr int kSoldIconZ = 20000;
  static constexpr float kSoldIconRestScale = 0.7f;

  TKUIRoadsideShop(TKObject* model, const engine::Point& position);
  ~TKUIRoadsideShop() override;

  // Plays the button-tap sound; true.
  bool handelClickOnObject() override;
  // The tap's bubble, which ends by opening the roadside shop popup; nothing while one runs.
  void applyBubbleEffect() override;

  // Applies the reported sales to the slots of the farm on screen and blinks at the next tick.
  void itemsSoldedNotification(KWArray* soldItems);
  // On: blinksoldNotificationIcon; off: the icon stops, hides and rests at scale 0.7.
  void updateBlinksoldNotificationIcon(bool on);
  // Pulses the icon unless the roadside shop popup is open.
  void blinksoldNotificationIcon();

  // The stall row's paid and friends stage lists (lent), or none.
  KWArray* getPremiumSlotsUnlockInfo() const;
  KWArray* getSocialSlotsUnlockInfo() const;
  // The friends needed at the current stage; -1 past the list, 0 when the row has no list.
  int getCurrentUnlockFriendCount() const;
  // The price of the current paid stage (lent), or none when the row has no such entry.
  TKVGUnlockInfo* getCurrentUnlockPremiumCostInfo() const;
  void increamentAvaliableSlotCount();
  // The stages grow by one while below their list's last entry.
  void increamentSocialInfoIndex();
  void increamentPremiumInfoIndex();

  engine::Sprite* getSoldIcon() const { return m_soldIcon.get(); }

 private:
  TKRoadsideShop* stall() const;
  TKVGRoadsideShopProduct* row() const;
  void bubbleEffectCallback();
  void blinkOnNextTick(float dt);

  engine::RefPtr<engine::Sprite> m_soldIcon;
};
