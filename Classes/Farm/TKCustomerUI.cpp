// TKCustomerUI: the customer's route, its walk and its avatar.
#include "TKCustomerUI.h"

#include <cmath>
#include <iterator>

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/Farm/TKWalkCharacterUI.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/UIAnimation/TKCustomerAnimationUI.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Sprite.h"

namespace {

// Speeds by avatar kind, from kind 0 on; other kinds crawl.
constexpr float kWalkingSpeeds[] = {300, 300, 240, 240};
constexpr float kOtherWalkingSpeed = 10;

// The controller is looked up on each call; without one, Settings is given a null map layer.
engine::Point positionOf(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  return Settings::getPositionAt(controller ? controller->getBackgroundTMXLayer() : nullptr, cell);
}

}  // namespace

// A null order is replaced by a default model, so m_order is never null and the avatar type can be
// read without a check.
TKCustomerUI::TKCustomerUI(TKCustomerOrderModel* order)
    : m_order(order ? KWRef<TKCustomerOrderModel>::retain(order) : KWMakeRef<TKCustomerOrderModel>()) {}

TKCustomerUI::~TKCustomerUI() = default;

TKCustomerUI* TKCustomerUI::create(TKCustomerOrderModel* order, const engine::Point&) {
  auto* customer = new TKCustomerUI(order);
  if (!customer->init()) {
    // The node isn't in the autorelease pool yet, so a failed init has to delete it directly.
    delete customer;
    return nullptr;
  }
  customer->autorelease();
  return customer;
}

bool TKCustomerUI::init() {
  if (!engine::Layer::init()) return false;
  m_startPos = positionOf(kStartPoint);
  m_crossingPos = positionOf(kCrossingPoint);
  m_boardPos = positionOf(kBoardPoint);
  setTouchEnabled(true);
  // The start position must be set before the walk begins, since walking time is measured from
  // where the node stands. Likewise the avatar must exist before its timeline is chosen.
  setPosition(m_startPos);
  startCCBAnimation();
  setAnimationState(kStandingTimeline);
  moveToChowkPos();
  return true;
}

// Checks both ends of the table before indexing: kind 2 gives 240, while -1 or 4 gives 10. No
// result is zero, so calculateRequiredTime can divide by it.
float TKCustomerUI::walkingSpeedFor(tk_kCustomerAvatarType avatarType) {
  const int32_t kind = static_cast<int32_t>(avatarType);
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kWalkingSpeeds))) return kOtherWalkingSpeed;
  return kWalkingSpeeds[kind];
}

void TKCustomerUI::setParentNode(engine::Node* node) {
  m_parentNode = node;
  if (node) node->setZOrder(farmDepthAt(kBoardPoint));
}

// The holder is kept even when no avatar could be made, so a second call doesn't try again.
void TKCustomerUI::startCCBAnimation() {
  if (m_holder) return;
  engine::Sprite* holder = engine::Sprite::create();
  if (!holder) return;
  if (TKCustomerAnimationUI* avatar = TKCustomerAnimationUI::getInstance(m_order->getAvatarType())) {
    avatar->setTag(kAvatarTag);
    holder->addChild(avatar);
  }
  addChild(holder);
  m_holder = holder;
}

void TKCustomerUI::setAnimationState(const std::string& name) {
  engine::Node* child = m_holder ? m_holder->getChildByTag(kAvatarTag) : nullptr;
  if (auto* avatar = dynamic_cast<TKCustomerAnimationUI*>(child)) avatar->changeState(name);
}

// Straight-line distance over speed: a point 300 across and 400 up is 500 away, which takes about
// 1.67 s at speed 300.
float TKCustomerUI::calculateRequiredTime(tk_kCustomerAvatarType, const engine::Point& point) const {
  const float dx = point.x - getPositionX(), dy = point.y - getPositionY();
  return std::sqrt(dx * dx + dy * dy) / walkingSpeedFor(m_order->getAvatarType());
}

// The duration is fixed when the move starts. The follow-up step runs as an action of this same
// node, after the move has ended.
void TKCustomerUI::walkTo(const engine::Point& position, void (TKCustomerUI::*then)()) {
  engine::FiniteTimeAction* move =
      engine::MoveTo::create(calculateRequiredTime(m_order->getAvatarType(), position), position);
  if (!then) {
    runAction(move);
    return;
  }
  runAction(engine::Sequence::createWithTwoActions(move, engine::CallFunc::create([this, then] { (this->*then)(); })));
}

// First leg of a chain: each leg starts the next on arrival, so the second leg's time is measured
// from the crossing.
void TKCustomerUI::moveToChowkPos() { walkTo(m_crossingPos, &TKCustomerUI::moveToShopPos); }

void TKCustomerUI::moveToShopPos() { walkTo(m_boardPos, &TKCustomerUI::onReachedToShopPos); }

void TKCustomerUI::moveToTargetPos(const engine::Point& point) { walkTo(point, nullptr); }
