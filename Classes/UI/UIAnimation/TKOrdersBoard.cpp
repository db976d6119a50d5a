// TKOrdersBoard: reading the board, the page tags and the timed redraw.
#include "TKOrdersBoard.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "platform/engine/Sprite.h"

namespace {

// The index 0 to 8 of "<prefix><n>_" for n 1 to 9, else -1.
int pageIndex(const char* name, const char* prefix) {
  // Accepts exactly one digit from 1 to 9 followed by a single underscore: "orderPage3_" with
  // prefix "orderPage" gives 2, while "orderPage12_" and "orderPage0_" give -1.
  const size_t length = std::strlen(prefix);
  if (std::strncmp(name, prefix, length) != 0) return -1;
  const char* rest = name + length;
  if (rest[0] < '1' || rest[0] > '9' || std::strcmp(rest + 1, "_") != 0) return -1;
  return rest[0] - '1';
}

}  // namespace

TKOrdersBoard* TKOrdersBoard::create() { return engine::createAutoreleased<TKOrdersBoard>(); }

TKOrdersBoard* TKOrdersBoard::getInstance(const std::string&, const std::string&) {
  TKOrdersBoard* board = KWReadLayoutView<TKOrdersBoard>(kLayoutFile);
  // The anchor is the middle of the left edge, so the board's position refers to that point.
  if (board) board->setAnchorPoint(engine::Point(0, 0.5f));
  return board;
}

void TKOrdersBoard::scheduleRefresh(float delay) {
  // Counted before the checks below, so ignored requests show up in the getters too.
  ++m_refreshRequests;
  m_lastRefreshDelay = delay;
  TKGameState* state = TKGameState::existingGameState();
  // Nothing is scheduled without a game state, on a neighbour's farm, or before the bread speed-up
  // step is done; a redraw already pending stays scheduled in these cases.
  if (!state || state->getGameMode() == kGameModeVisitingNeighbour) return;
  if (!TKTutorialManager::stepDone(kTutorialStepSpeedUpBread)) return;
  // Drops the pending redraw first, so the latest request replaces the earlier one and its delay
  // decides. This clears every selector scheduled on the board, so another timer added here would
  // be lost as well.
  unscheduleAllSelectors();
  schedule(ENGINE_SCHEDULE_SEL(TKOrdersBoard::updateOrdersBoard), 0, 1, delay);
}

void TKOrdersBoard::updateOrdersBoard(float) {
  TKGameState* state = TKGameState::existingGameState();
  TKOrdersManager* manager = state ? state->getOrdersManager() : nullptr;
  KWMap* map = manager ? manager->getOrdersMap() : nullptr;
  // Without a game state, manager or map the pages keep their last look, unlike an empty map,
  // which hides them all.
  if (!map) return;
  if (map->count() == 0) {
    for (int i = 0; i < kPageCount; ++i) {
      TKNodeText::setShown(orderPages_[i].get(), false);
      TKNodeText::setShown(orderPagesCompleted_[i].get(), false);
    }
    return;
  }
  bool anyWaiting = false;
  int64_t soonest = 0;
  for (const auto& entry : *map) {
    auto* order = dynamic_cast<TKOrdersModel*>(entry.second);
    if (!order) continue;
    // Each order is in one of three states: waiting hides both pages, complete shows only the
    // completed page, and open shows only the plain one. Completion is not checked for a waiting
    // order.
    const bool waiting = order->getIsOrderDeleted();
    const bool complete = !waiting && manager->getIsOrderCompleted(order);
    TKNodeText::setShown(getSpriteByTag(order->getPosition()), !waiting && !complete);
    // An order at position 4 uses tag 4 for its plain page and tag 13 for its completed one.
    TKNodeText::setShown(getSpriteByTag(order->getPosition() + kCompletedTagOffset), complete);
    if (waiting) {
      const int64_t remaining = order->getOrderRemainingTime();
      // The flag, not a special value of soonest, marks the first waiting order, so a remaining
      // time of 0 still counts as a real minimum.
      soonest = anyWaiting ? std::min(soonest, remaining) : remaining;
      anyWaiting = true;
    }
  }
  // The redraw keeps itself going while any order waits: with 30 and 75 seconds left it runs again
  // after 31. The extra second puts it past the moment the slot opens.
  if (anyWaiting) scheduleRefresh(static_cast<float>(soonest + 1));
}

engine::Sprite* TKOrdersBoard::getSpriteByTag(int tag) const {
  // Tags start at 1 and the arrays at 0: tag 9 is the last plain page, tag 10 the first completed
  // one, and 0 or 19 gives null.
  if (tag >= 1 && tag <= kPageCount) return orderPages_[tag - 1].get();
  if (tag > kCompletedTagOffset && tag <= kCompletedTagOffset + kPageCount)
    return orderPagesCompleted_[tag - kCompletedTagOffset - 1].get();
  return nullptr;
}

engine::Point TKOrdersBoard::getOrderBoardPosition() const {
  const engine::Point base = mainNode_ ? mainNode_->getPosition() : engine::Point(0, 0);
  // Lifts the point by a quarter of the board sprite's height, so a sprite 200 high adds 50; a
  // missing node or sprite counts as zero.
  const float quarter = orderBoardSprite_ ? orderBoardSprite_->getContentSize().height / 4 : 0;
  return engine::Point(base.x, base.y + quarter);
}

bool TKOrdersBoard::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this || !name) return false;
  // The numbered pages live in arrays, so they are matched by name here, and other names go to the
  // base class. "orderPageCompleted3_" fails this first test because a letter follows the prefix,
  // so it reaches the second one.
  const int page = pageIndex(name, "orderPage");
  if (page >= 0) return KW_BIND_LAYOUT_MEMBER(name, name, node, orderPages_[page]);
  const int completed = pageIndex(name, "orderPageCompleted");
  if (completed >= 0) return KW_BIND_LAYOUT_MEMBER(name, name, node, orderPagesCompleted_[completed]);
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
