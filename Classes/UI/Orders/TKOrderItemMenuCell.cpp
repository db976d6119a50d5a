// TKOrderItemMenuCell: reading the card, its looks, selection, countdown and tap.
#include "TKOrderItemMenuCell.h"

#include <cstring>
#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKOrdersPopup.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Switches an order card between an active look and a waiting look, and runs its countdown and
// animations. The countdown follows the server clock; when it runs out, the card turns active and
// asks the popup to refresh its position, the same call a tap makes. Animations run through the
// layout's animation manager, which reports each finished sequence to
// completedAnimationSequenceNamed. The card is that manager's delegate only while on stage, from
// onEnter to onExit.
constexpr const char* kCardTappedTutorialEvent = "V120_ORDERBOARD2";

}  // namespace

TKOrderItemMenuCell* TKOrderItemMenuCell::create() { return engine::createAutoreleased<TKOrderItemMenuCell>(); }

TKOrderItemMenuCell* TKOrderItemMenuCell::getInstance() {
  TKOrderItemMenuCell* card = KWReadLayoutView<TKOrderItemMenuCell>(kLayoutFile);
  if (!card) return nullptr;
  card->takeAnimationManager();
  if (card->parent_) card->parent_->setTouchDelegate(card);
  return card;
}

TKOrderItemMenuCell::~TKOrderItemMenuCell() {
  stopAllActions();
  unscheduleAllSelectors();
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
}

void TKOrderItemMenuCell::onEnter() {
  engine::Node::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKOrderItemMenuCell::onExit() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    // Clears the delegate only if it is still this card, so one set by someone else is kept.
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
  engine::Node::onExit();
}

void TKOrderItemMenuCell::takeAnimationManager() {
  auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
  // A user object that is not an animation manager leaves the manager already held in place.
  if (!manager) return;
  setAnimationManager(manager);
  // The manager retains its delegate: only while on stage, so that leaving breaks the cycle.
  if (isRunning()) manager->setDelegate(this);
}

void TKOrderItemMenuCell::setCoinsCount(int32_t coins) {
  m_coinsCount = coins;
  if (coinsCountLbl_) coinsCountLbl_->setString(std::to_string(coins));
}

void TKOrderItemMenuCell::setXPsCount(int32_t xps) {
  m_xpsCount = xps;
  if (XPsCountLbl_) XPsCountLbl_->setString(std::to_string(xps));
}

void TKOrderItemMenuCell::setIsOrderSelected(bool selected, bool isNew) {
  // Deselecting only hides the frame; a running sequence and the animating flag are left as they
  // are.
  if (!selected) {
    TKNodeText::setShown(orderItemBgFrame_.get(), false);
    return;
  }
  if (isNew) {
    // The frame comes when the arrival ends.
    playAnimation("newOrder", 0);
    m_isAnimating = true;
    return;
  }
  TKNodeText::setShown(orderItemBgFrame_.get(), true);
  // Selecting again while the flag is set shows the frame without restarting the sequence.
  if (!m_isAnimating) {
    playAnimation("pageClicked", 0);
    m_isAnimating = true;
  }
}

void TKOrderItemMenuCell::setIsOrderCompleted(bool completed) {
  m_isOrderCompleted = completed;
  TKNodeText::setShown(orderCompleteTick_.get(), completed);
}

// The disabled sprite and time label show exactly when the page, icons and counts do not. The
// selection frame and the tick are not touched here; they follow setIsOrderSelected and
// setIsOrderCompleted.
void TKOrderItemMenuCell::showLook(bool active) {
  TKNodeText::setShown(orderItemDisabledSprite_.get(), !active);
  TKNodeText::setShown(page_.get(), active);
  TKNodeText::setShown(timeLeft_.get(), !active);
  TKNodeText::setShown(coinIcon_.get(), active);
  TKNodeText::setShown(xpIcon_.get(), active);
  TKNodeText::setShown(coinsCountLbl_.get(), active);
  TKNodeText::setShown(XPsCountLbl_.get(), active);
}

// Changes the look and the flag only. The countdown is started separately by startTimer, so a
// waiting card needs both calls.
void TKOrderItemMenuCell::deleteOrder() {
  showLook(false);
  m_isDeleted = true;
}

void TKOrderItemMenuCell::startOrder() {
  // A card made active early must lose its tick, or the old end time would still trigger a popup
  // refresh later.
  unschedule(ENGINE_SCHEDULE_SEL(TKOrderItemMenuCell::updateTimerUI));
  showLook(true);
  m_isDeleted = false;
}

void TKOrderItemMenuCell::startTimer(int64_t endTime) {
  m_endTime = endTime;
  m_tickTime = VGGameLoader::sharedInstance()->getServerTime();
  // An end time of 1000 at server time 940 leaves 60 seconds. An end time already past gives a
  // negative value, which is acted on at the first tick and not here.
  m_remainingTime = static_cast<int32_t>(m_endTime - m_tickTime);
  if (timeLeft_) timeLeft_->setString(TKUtil::getDigitalFormattedTime(m_remainingTime));
  // Scheduling again replaces the running tick.
  unschedule(ENGINE_SCHEDULE_SEL(TKOrderItemMenuCell::updateTimerUI));
  schedule(ENGINE_SCHEDULE_SEL(TKOrderItemMenuCell::updateTimerUI), kTickInterval);
}

void TKOrderItemMenuCell::updateTimerUI(float) {
  KWLog::log("\n LOG: TKOrderItemMenuCell::updateTimerUI() called");
  // Keeps the card alive to the end of this callback, in case the popup refresh drops other
  // references to it.
  engine::RefPtr<TKOrderItemMenuCell> self = engine::RefPtr<TKOrderItemMenuCell>::retain(this);
  // Reading the clock afresh, instead of subtracting the interval, keeps late or missed ticks from
  // adding up to an error.
  m_tickTime = VGGameLoader::sharedInstance()->getServerTime();
  m_remainingTime = static_cast<int32_t>(m_endTime - m_tickTime);
  std::string text = TKUtil::getDigitalFormattedTime(m_remainingTime);
  // Stands in for an empty text from the formatter, which would leave the label blank.
  if (text.empty()) text = "0 Sec";
  if (timeLeft_) timeLeft_->setString(text);
  // At exactly 0 the card still waits; it expires on the first tick that finds -1 or less.
  if (m_remainingTime >= 0) return;
  unscheduleAllSelectors();
  // Comes before the popup refresh, so that the refresh meets a card that is active and no longer
  // flagged as deleted.
  startOrder();
  if (TKOrdersPopup* popup = TKOrdersPopup::sharedOrderPopup()) popup->refreshViews(m_positionTag);
}

void TKOrderItemMenuCell::playAnimation(const char* name, float tween) {
  // Looks the manager up on first use when none has been taken yet; if there is still none, the
  // request is dropped.
  if (!getAnimationManager()) takeAnimationManager();
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

void TKOrderItemMenuCell::completedAnimationSequenceNamed(const char* name) {
  // Shows the frame that setIsOrderSelected held back for a new order. The text is matched
  // anywhere in the sequence name, and a null name is handled like any other sequence.
  if (name && std::strstr(name, "newOrder")) {
    TKNodeText::setShown(orderItemBgFrame_.get(), true);
    return;
  }
  m_isAnimating = false;
}

void TKOrderItemMenuCell::layerTouchEnded(engine::Touch*, engine::Event*) {
  engine::RefPtr<TKOrderItemMenuCell> self = engine::RefPtr<TKOrderItemMenuCell>::retain(this);
  // Logged on each tap until the tutorial step is done, not just on the first one.
  if (!TKTutorialManager::stepDone(kTutorialStepShippedNote)) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials(kCardTappedTutorialEvent);
  }
  if (TKOrdersPopup* popup = TKOrdersPopup::sharedOrderPopup()) popup->refreshViews(m_positionTag);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}
