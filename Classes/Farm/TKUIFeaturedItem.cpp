// TKUIFeaturedItem: the notification icon, the tap bubble and the purchase log.
#include "TKUIFeaturedItem.h"

#include "Classes/Common/TKAssetNames.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

struct Notification {
  int type;
  const char* image;
  bool shown;
  // Multiplied by the building picture's size, so the icon keeps its relative place on pictures of
  // different sizes.
  float x, y;  // fraction of the image's size
};

const Notification kNotifications[] = {
    {kObjectTypeHome, "awardIcon.png", false, 0.45f, 0.7f},
    {kObjectTypeMailbox, TKAsset::kBlinkingBadge, false, 0.45f, 0.7f},
    {kObjectTypeGiftShop, TKAsset::kBlinkingBadge, false, 0.45f, 0.7f},
    {kObjectTypeVideoAdsNewspaper, "notice_board_note.png", true, 0.465f, 0.99f},
};

// Null means that this kind of building has no icon, and the caller then adds none.
const Notification* notificationFor(int type) {
  for (const Notification& row : kNotifications) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

TKUIFeaturedItem::TKUIFeaturedItem(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {
  createInnerSpritesAccordingToObjectType(getObjectType());
}

// The board and icon are taken off their parents here, since the references held by this object
// could otherwise outlast their place in the scene.
TKUIFeaturedItem::~TKUIFeaturedItem() {
  unscheduleAllSelectors();
  if (m_ordersBoard) m_ordersBoard->removeFromParentAndCleanup(true);
  if (m_notification) {
    m_notification->removeFromParentAndCleanup(true);
  }
}

// The orders board has its own route and never reaches the icon table. For the rest, an existing
// icon stops a second call from adding another.
void TKUIFeaturedItem::createInnerSpritesAccordingToObjectType(int type) {
  if (type == kObjectTypeOrderBoard) {
    createOrdersBoard();
    return;
  }
  const Notification* row = notificationFor(type);
  if (!row || !m_image || m_notification) return;
  m_notification = engine::RefPtr<engine::Sprite>::retain(engine::Sprite::create(row->image));
  m_image->addChild(m_notification.get());
  m_notification->setVisible(row->shown);
  const engine::Size size = m_image->getContentSize();
  // On a home picture of 200 by 100 the icon lands at (90, 70), from the fractions 0.45 and 0.7.
  m_notification->setPosition(engine::Point(size.width * row->x, size.height * row->y));
  // The newspaper's note pulses from the start, without waiting for anyone to call for it.
  if (type == kObjectTypeVideoAdsNewspaper) showNotificationSprite(true, row->image);
}

// Does nothing if a board exists. If the layout gives no board, it returns before the image is
// touched, so the building keeps its ordinary picture.
void TKUIFeaturedItem::createOrdersBoard() {
  if (m_ordersBoard) return;
  VGObject* item = m_model ? m_model->getVGObject() : nullptr;
  TKOrdersBoard* board = TKOrdersBoard::getInstance(TKOrdersBoard::kLayoutFile, TKUtil::getResourceFolderPath(item, 2));
  if (!board) return;
  // The board draws itself in an empty sprite; taps still test the building's picture.
  setImageIsAnimationNode(true);
  engine::Sprite* container = engine::Sprite::create();
  container->setAnchorPoint(engine::Point(0.5f, 0));
  replaceImage(container);
  container->addChild(board);
  m_ordersBoard = engine::RefPtr<TKOrdersBoard>::retain(board);
  TKGameState* state = TKGameState::existingGameState();
  // The orders manager learns of the board only if a game state and manager exist at this moment.
  if (TKOrdersManager* orders = state ? state->getOrdersManager() : nullptr) orders->setTKOrdersBoard(board);
}

// Hiding stops the pulse as well as the drawing. When showing, a picture that does not load leaves
// the earlier one in place, still pulsing.
void TKUIFeaturedItem::showNotificationSprite(bool show, const std::string& image) {
  if (!m_notification) return;
  if (!show) {
    m_notification->stopAllActions();
    m_notification->setVisible(false);
    return;
  }
  m_notification->setVisible(true);
  if (engine::Texture2D* texture = TKUtil::textureFromFile(image)) m_notification->setTexture(texture);
  // Half a second up to 1.2 and half a second back to 1.0 make a one-second cycle. ScaleTo uses
  // absolute scales, so repeating it causes no drift.
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f), nullptr);
  m_notification->runAction(engine::RepeatForever::create(pulse));
}

// If the file does not load or there is no image, the present picture stays.
void TKUIFeaturedItem::updateSpriteTexture(const std::string& image) {
  engine::Texture2D* texture = TKUtil::textureFromFile(image);
  if (texture && m_image) m_image->setTexture(texture);
}

// The bubble flag stays set from here until bubbleEffectCallback clears it, after 0.18 seconds of
// growing and shrinking.
void TKUIFeaturedItem::applyBubbleEffect() {
  setIsBubbleEffectRunning(true);
  auto* grow = engine::ScaleBy::create(0.09f, 1.1f);
  // The reverse of a relative scale divides by the same 1.1, so the building returns to the scale
  // it had before, whatever that was.
  auto* back = grow->reverse();
  runAction(engine::Sequence::create(grow, back, engine::CallFunc::create([this] { bubbleEffectCallback(); }), nullptr));
}

void TKUIFeaturedItem::bubbleEffectCallback() {
  // The controller's callback may take this building off the farm; the reference keeps it alive
  // for the flag change after the call.
  engine::RefPtr<TKUIFeaturedItem> self = engine::RefPtr<TKUIFeaturedItem>::retain(this);
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->featureObjectsBubbleEffectCallback(getObjectType(), this);
  }
  setIsBubbleEffectRunning(false);
}

// Only the sound is played here; opening the feature is left to the controller call at the end of
// the bubble.
bool TKUIFeaturedItem::handelClickOnObject() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  return true;
}

std::string TKUIFeaturedItem::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  if (m_model) addBuyingFields(info, dynamic_cast<VGProduct*>(m_model->getVGObject()), "decoration_id");
  return "SHOPDECO";
}
