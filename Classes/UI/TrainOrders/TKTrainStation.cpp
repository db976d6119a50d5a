// TKTrainStation: reading the layout, the tap tests of the board and the station, the help sign
// and the off-screen test.
#include "TKTrainStation.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKTrainOrdersManager.h"
#include "TKTrainStationLeaderboard.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"

namespace {

// A tap travels from the farm's routing to handleSingleTouchEvent(), which offers it to the board,
// then checks the station picture's box, then its transparency, and only then asks the orders
// manager to show the train's orders. The help sign is held by no member: it is a child found by
// its tag and made when it is first needed. visit() works out again on each pass whether the
// station is in view, from its place on the main layer and that layer's scale.
constexpr float kSignX = -50;
constexpr float kSignY = 450;
constexpr float kSignPulseHigh = 1.4f;
constexpr float kSignPulseLow = 1.1f;
constexpr float kSignPulseSeconds = 0.25f;

}  // namespace

TKTrainStation* TKTrainStation::create() { return engine::createAutoreleased<TKTrainStation>(); }

bool TKTrainStation::init() { return engine::Layer::init(); }

TKTrainStation* TKTrainStation::getInstance() {
  TKTrainStation* station = KWReadLayoutView<TKTrainStation>(kLayoutFile);
  if (!station) return nullptr;
  if (!station->m_stationImg) KWLog::log("\n LOG: layout %s names no stationImg_", kLayoutFile);
  station->setTouchEnabled(true);
  station->displayNotificationIcon(true);
  // The board is optional: when its layout gives none, the station is still returned and
  // getBoard() stays empty.
  if (TKTrainStationLeaderboard* board = TKTrainStationLeaderboard::getInstance()) {
    board->setPosition(engine::Point(kBoardX, kBoardY));
    station->addChild(board);
    station->m_board = board;
  }
  return station;
}

TKTrainStationLeaderboard* TKTrainStation::getBoard() const { return m_board.get(); }

bool TKTrainStation::handleSingleTouchEvent(GridPoint point, const engine::Point& touch) {
  // The extra reference keeps the station alive until the method returns, whatever the calls below
  // release.
  engine::RefPtr<TKTrainStation> self = engine::RefPtr<TKTrainStation>::retain(this);
  if (TKTrainStationLeaderboard* board = getBoard()) {
    if (board->handleSingleTouchEvent(point, touch)) return true;
  }
  if (!m_stationImg) return false;
  const engine::Point local = convertToNodeSpace(touch);
  const engine::Size size = m_stationImg->boundingBox().size;
  KWLog::log("==== Touch: (%f, %f) == Size: (%f, %f)", local.x, local.y, size.width, size.height);
  // The picture is centred on the origin sideways and starts kPictureBottom above it: one of 200
  // by 300 takes x from -100 to 100 and y from 40 to 340.
  const bool inside = local.x >= -size.width / 2 && local.x <= size.width / 2 && local.y >= kPictureBottom &&
                      local.y <= kPictureBottom + size.height;
  if (!inside) return false;
  TKMainController* controller = TKMainController::getMainController();
  // Without a controller the test falls back to the named mask, as for any type other than 1.
  const bool byRendering = controller && controller->getTouchDetectionType() == 1;
  const bool transparent = byRendering ? Settings::isTransparentWithSprite(m_stationImg.get(), touch)
                                       : Settings::isTransparentWithSprite(m_stationImg.get(), touch, kMaskName);
  if (transparent) return false;
  KWLog::log("\n LOG: ===== Station Touched:");
  TKGameState* state = TKGameState::existingGameState();
  if (TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr) manager->showTrainOrders(point);
  return true;
}

engine::Sprite* TKTrainStation::getNotificationIcon() const {
  return dynamic_cast<engine::Sprite*>(getChildByTag(kSignTag));
}

bool TKTrainStation::isNotificationIconShown() const {
  engine::Sprite* sign = getNotificationIcon();
  return sign && sign->isVisible();
}

void TKTrainStation::displayNotificationIcon(bool show) {
  TKGameState* state = TKGameState::existingGameState();
  if (!state || state->getGameMode() == kGameModeOwnFarm) return;
  TKTrainOrdersManager* manager = state->getTrainOrdersManager();
  const int count = manager ? manager->getCurrentlyRequestedOrderCount() : 0;
  engine::Sprite* sign = getNotificationIcon();
  if (!show || count <= 0) {
    if (sign) sign->setVisible(false);
    return;
  }
  // The manager is not null here, because a missing one gave a count of 0 and returned above.
  if (!manager->isDisplayRequiredOnNeighbour(false)) return;
  if (!sign) {
    sign = engine::Sprite::create(kSignImage);
    if (!sign) return;
    sign->setPosition(engine::Point(kSignX, kSignY));
    addChild(sign, 0, kSignTag);
  }
  sign->setVisible(true);
  // Repeated calls would otherwise stack endless pulses on one sprite, all setting its scale.
  sign->stopAllActions();
  sign->runAction(engine::RepeatForever::create(
      engine::Sequence::createWithTwoActions(engine::ScaleTo::create(kSignPulseSeconds, kSignPulseHigh),
                                             engine::ScaleTo::create(kSignPulseSeconds, kSignPulseLow))));
}

void TKTrainStation::visit() {
  bool shown = true;
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* layer = controller ? reinterpret_cast<engine::Node*>(controller->getMainLayer()) : nullptr;
  if (m_stationImg && layer) {
    const engine::Point p = layer->convertToWorldSpace(getPosition());
    const engine::Size box = m_stationImg->boundingBox().size;
    const float sx = layer->getScaleX();
    const float sy = layer->getScaleY();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The margins grow with the layer's scale. With a box 400 wide and a window 1000 wide, x may
    // run from -140 to 1450 at scale 1, and from -280 to 1630 at scale 2.
    shown = p.x + 0.35f * box.width * sx >= 0 && p.x <= 1.45f * window.width + 0.45f * box.width * (sx - 1) &&
            p.y + 1.215f * box.height * sy >= 0 && p.y <= 0.85f * window.height - 0.16f * box.height * (sy - 1);
  }
  setVisible(shown);
  if (shown) TKLayer::visit();
}
