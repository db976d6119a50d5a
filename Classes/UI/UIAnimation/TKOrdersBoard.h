// TKOrdersBoard: the orders board on the farm, read from "orders_board.ccbi": nine pages, one per
// board position, showing open orders, orders storage can fill now (completed pages) and, by
// showing neither, slots still waiting for their replacement. It redraws on request and again
// about a second after the first waiting slot opens.
#pragma once

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKOrdersBoard : public engine::Node,
                      public engine::SelectorResolver,
                      public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "orders_board.ccbi";
  static constexpr int kPageCount = 9;
  // Completed pages have the tag position + kCompletedTagOffset.
  static constexpr int kCompletedTagOffset = 9;

  // Read from its layout (autoreleased); the featured object's layout path and folder are not
  // used. None without a document.
  static TKOrdersBoard* getInstance(const std::string& path, const std::string& folder);
  // A new, initialised node (autoreleased), or none; the layout reader's maker.
  static TKOrdersBoard* create();
  bool init() override { return true; }

  // Asks for a redraw after the delay in seconds; not while visiting nor before the tutorial
  // reaches the board.
  void scheduleRefresh(float delay);
  // Requests asked for so far, ignored ones included, and the last one's delay.
  int getRefreshRequests() const { return m_refreshRequests; }
  float getLastRefreshDelay() const { return m_lastRefreshDelay; }
  void updateOrdersBoard(float dt);
  // Pages 1 to 9 by tag 1 to 9, completed pages by tag 10 to 18; null otherwise.
  engine::Sprite* getSpriteByTag(int tag) const;
  // Where the tutorial arrow points, in the board's coordinates.
  engine::Point getOrderBoardPosition() const;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  KW_LAYOUT_MEMBER(engine::Node, mainNode_);
  engine::RefPtr<engine::Sprite> orderPages_[kPageCount];
  KW_LAYOUT_MEMBER(engine::Sprite, orderBoardSprite_);
  engine::RefPtr<engine::Sprite> orderPagesCompleted_[kPageCount];

 private:
  int m_refreshRequests = 0;
  float m_lastRefreshDelay = 0;
};
