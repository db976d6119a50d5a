// TKTrainOrderItemMenuCell: one order of the train orders popup's grid, read from
// "TKTrainOrderItemMenuCell.ccbi": the picture of the goods (or of the helping player), the count
// asked, its background, a tick when filled, an exclamation mark while help is asked and a
// selection frame. Taps come through its bubble layer and select its order in the popup.
#pragma once

#include <string>

#include "Classes/UI/Common/TKBubbleAnimationLayer.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTrainOrdersPopUp;

class TKTrainOrderItemMenuCell : public engine::Node,
                                 public engine::SelectorResolver,
                                 public KWLayoutMembers,
                                 public AnimationNode,
                                 public TKBubbleAnimationLayerTouchDelegates {
 public:
  static constexpr const char* kLayoutFile = "TKTrainOrderItemMenuCell.ccbi";
  static constexpr const char* kSelectTimeline = "pageClicked";
  static constexpr const char* kNewOrderTimeline = "newOrder";

  // Read from its layout for the popup (watched, not retained), delegate of its bubble layer
  // (autoreleased); none without the layout.
  static TKTrainOrderItemMenuCell* getInstance(TKTrainOrdersPopUp* popUp);
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainOrderItemMenuCell* create();
  ~TKTrainOrderItemMenuCell() override;
  bool init() override { return true; }
  void onEnter() override;
  void onExit() override;

  void setOrderId(const std::string& orderId);
  const std::string& getOrderId() const { return m_orderId; }
  // The goods shown; their thumbnail unless the key is empty.
  void updateImageForMetaKey(const std::string& itemKey);
  const std::string& getItemKey() const { return m_itemKey; }
  void setCount(int count);
  // The background from the picture, grey with the goods' picture when asked; nothing when the
  // picture does not load.
  void updateBgTexture(const std::string& file, bool grey);
  // The goods' picture from the texture (none does nothing), grey when asked.
  void updateItemTexture(engine::Texture2D* texture, bool grey);
  void setIsOrderCompleted(bool done);
  bool getIsOrderCompleted() const { return m_completed; }
  // The frame; the first selection plays "pageClicked" until a sequence ends.
  void setIsOrderSelected(bool selected);
  void setMenuItemVisible(bool visible) { setVisible(visible); }
  void displayExclaimationMark(bool shown);
  void setOrderTitle(const std::string&) {}
  void playAnimation(const char* name, float tween);
  bool isPageAnimationPlayed() const { return m_pageAnimationPlayed; }
  TKBubbleAnimationLayer* getBubbleAnimationLayer() const { return parent_.get(); }

  void completedAnimationSequenceNamed(const char* name) override;
  void layerTouchBegan(engine::Touch*, engine::Event*) override {}
  void layerTouchMoved(engine::Touch*, engine::Event*) override {}
  void layerTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void layerTouchCancelled(engine::Touch*, engine::Event*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  KW_LAYOUT_MEMBER(engine::LabelTTF, countLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, page_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemIcon_);
  KW_LAYOUT_MEMBER(engine::Sprite, exclaimationMark_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderSelectedItemBgFrame_);
  KW_LAYOUT_MEMBER(engine::Sprite, cellBackground_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderCompleteTick_);
  KW_LAYOUT_MEMBER(TKBubbleAnimationLayer, parent_);

 private:
  void takeAnimationManager();
  // The bubble layer reacts only while the popup may select the order.
  void updateAnimationFlag();

  std::string m_orderId;
  std::string m_itemKey;
  engine::WeakPtr<TKTrainOrdersPopUp> m_popUp;
  bool m_completed = false;
  bool m_pageAnimationPlayed = false;
};
