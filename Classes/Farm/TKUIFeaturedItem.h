// TKUIFeaturedItem: the farm sprite of a featured building. It adds the pulsing notification
// icon of its kind (award icon on the home, blinking sprite on the mailbox and gift shop, the
// note on the notice board) and a bubble on a tap, after which the main controller opens the
// building's feature. The orders board shows its pages instead of a picture.
#pragma once

#include <string>

#include "TKUIObject.h"
#include "platform/engine/Ref.h"

class TKFeaturedItem;
class TKOrdersBoard;

class TKUIFeaturedItem : public TKUIObject {
 public:
  TKUIFeaturedItem(TKObject* model, const engine::Point& position);
  ~TKUIFeaturedItem() override;

  bool handelClickOnObject() override;
  void applyBubbleEffect() override;
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;

  void createInnerSpritesAccordingToObjectType(int type);
  // Shows the notification with the picture, pulsing forever; or stops and hides it.
  void showNotificationSprite(bool show, const std::string& image);
  // The building's picture from the file.
  void updateSpriteTexture(const std::string& image);
  void bubbleEffectCallback();

  engine::Sprite* getNotificationSprite() const { return m_notification.get(); }
  TKOrdersBoard* getOrdersBoard() const { return m_ordersBoard.get(); }

 private:
  // Builds the orders board and registers it with the orders manager.
  void createOrdersBoard();

  engine::RefPtr<engine::Sprite> m_notification;
  engine::RefPtr<TKOrdersBoard> m_ordersBoard;
};
