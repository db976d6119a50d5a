// TKUIDecoration: how a decoration is drawn, the fence neighbour rule, taps and removal.
#include "TKUIDecoration.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/Operations/TKDecorationUI.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr float kBubbleScale = 1.1f;
constexpr float kBubbleTime = 0.09f;

// Fence positions of the 3 x 3 window around a cell.
constexpr intptr_t kBelowY = 1;  // (x, y - 1)
// Positions count row by row from (x - 1, y - 1), so a cell is (dy + 1) * 3 + (dx + 1). Here dx is
// -1 and dy is 0, which gives 1 * 3 + 0 = 3; the piece itself would be 4.
constexpr intptr_t kBelowX = 3;  // (x - 1, y)
constexpr intptr_t kAboveX = 5;  // (x + 1, y)
constexpr intptr_t kAboveY = 7;  // (x, y + 1)

}  // namespace

TKUIDecoration::TKUIDecoration(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()) {
  if (isAnimated()) setImageIsAnimationNode(true);
}

void TKUIDecoration::buildVisual() {
  m_folder = TKUtil::getResourceFolderPath(m_model ? m_model->getVGObject() : nullptr, 2);
  if (isAnimated()) {
    engine::Sprite* container = engine::Sprite::create();
    loadAnimationNode(container);
    // Anchored at the middle of the bottom edge, so the decoration stands on its position and
    // grows upwards.
    container->setAnchorPoint(engine::Point(0.5f, 0));
    replaceImage(container);
    TKUIObject::updateOrientationOnLoad(m_model->getOrientation());
  } else if (isFence()) {
    engine::Sprite* picture = engine::Sprite::create(m_folder + "0.png");
    picture->setAnchorPoint(engine::Point(0.5f, 0));
    replaceImage(picture);
    if (TKDecoration* decoration = getDecoration()) updateFenceTexture(decoration->getFenceTextureType());
  } else {
    TKUIObject::buildVisual();
  }
}

TKUIDecoration::~TKUIDecoration() {
  if (m_animationNode) {
    // Others may still hold the node after this sprite has gone, so it must not keep pointing back
    // here.
    m_animationNode->setDelegate(nullptr);
  }
}

TKDecoration* TKUIDecoration::getDecoration() const { return dynamic_cast<TKDecoration*>(m_model.get()); }

bool TKUIDecoration::isFence() {
  auto* row = m_model ? dynamic_cast<TKVGDecorationProduct*>(m_model->getVGObject()) : nullptr;
  return row && row->getIsFence();
}

bool TKUIDecoration::isAnimated() {
  auto* row = m_model ? dynamic_cast<TKVGDecorationProduct*>(m_model->getVGObject()) : nullptr;
  return row && row->getIsAnimatable();
}

TKDecorationUI* TKUIDecoration::getAnimationNode() {
  ensureVisual();
  return m_animationNode.get();
}

void TKUIDecoration::displayDecoration() {
  // A picture that still waits loads its node when it is built.
  if (!hasBuiltVisual()) {
    ensureVisual();
    return;
  }
  loadAnimationNode(m_image.get());
}

void TKUIDecoration::loadAnimationNode(engine::Sprite* container) {
  // The old node is detached before a new one is loaded, so the container never shows two and the
  // old one can no longer report its endings here.
  if (m_animationNode) {
    m_animationNode->setDelegate(nullptr);
    m_animationNode->removeFromParentAndCleanup(true);
    m_animationNode.reset();
  }
  m_folder = TKUtil::getResourceFolderPath(m_model ? m_model->getVGObject() : nullptr, 2);
  m_animationNode =
      engine::RefPtr<TKDecorationUI>::retain(TKDecorationUI::getInstance(m_folder + getAnimationName(), m_folder));
  if (!m_animationNode) return;
  m_animationNode->setDelegate(this);
  if (container) container->addChild(m_animationNode.get());
}

void TKUIDecoration::updateFenceTexture(tk_kFenceTexture type) {
  // Stored in the model first, so the choice is kept even when there is no picture to change yet.
  if (TKDecoration* decoration = getDecoration()) decoration->setFenceTextureType(type);
  // A picture that still waits takes the model's type when it is built.
  if (!hasBuiltVisual()) return;
  engine::Texture2D* texture = TKUtil::textureFromFile(m_folder + std::to_string(type) + ".png");
  if (!texture || !m_image) return;
  m_image->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The rectangle is set from the new texture, because the sprite would otherwise keep the area of
  // the previous picture, which may differ in size.
  m_image->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

// A piece's picture depends only on the neighbours at x + 1 and y + 1. A change at (5, 5)
// therefore affects the piece itself and those at (5, 4) and (4, 5), which are the two updated
// here.
void TKUIDecoration::adjustFence(GridPoint location, bool adjustNeighbours, bool updateSelf, bool record) {
  if (!isFence() || !m_model) return;
  TKMainController* controller = TKMainController::getMainController();
  TKGridController* grid = controller ? controller->getGridController() : nullptr;
  if (!grid) return;
  engine::RefPtr<engine::Dictionary> neighbours = engine::RefPtr<engine::Dictionary>::adopt(
      grid->findDecorationsForKeyInGridTouchWindowNearModelPointR(this, location, m_model->getStoreKey()));
  if (!neighbours) {
    if (updateSelf) updateFenceTexture(kFenceTextureAlone);
    return;
  }
  auto at = [&](intptr_t position) { return dynamic_cast<TKUIDecoration*>(neighbours->objectForKey(position)); };
  if (adjustNeighbours) {
    for (intptr_t position : {kBelowY, kBelowX}) {
      TKUIDecoration* neighbour = at(position);
      if (!neighbour) continue;
      // Passing false for adjustNeighbours stops the update after one step; otherwise it would run
      // on along the whole fence.
      neighbour->adjustFence(neighbour->getObjectLocation(), false, true, true);
      if (record) TKDeltaManager::sharedDeltaManager()->addObject(neighbour->getobjectModel(), neighbour->getObjectType());
    }
  }
  if (updateSelf) {
    const bool nextX = at(kAboveX) != nullptr;
    const bool nextY = at(kAboveY) != nullptr;
    updateFenceTexture(nextX && nextY ? kFenceTextureBoth
                       : nextX        ? kFenceTextureNextX
                       : nextY        ? kFenceTextureNextY
                                      : kFenceTextureAlone);
  }
}

void TKUIDecoration::removeSelfFromGrid(tk_kRemoveOperationType operation) {
  // Read before the removal, because the neighbours are looked up around this cell afterwards.
  const GridPoint location = getObjectLocation();
  // Removal may drop the last other reference, and this object's members are still used below.
  engine::RefPtr<TKUIDecoration> self = engine::RefPtr<TKUIDecoration>::retain(this);
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  if (controller->removeObject(this, operation)) {
    setIsDeleted(true);
    // Only the neighbours are redrawn and recorded, as the removed piece needs no new picture.
    adjustFence(location, true, false, true);
    TKDeltaManager::sharedDeltaManager()->removeObject(m_model.get(), getObjectType());
  }
  controller->setMovingObject(nullptr);
}

void TKUIDecoration::applyBubbleEffect() {
  // Grows to 1.1 and returns to normal size, 0.09 seconds each way and 0.18 in all.
  auto* grow = engine::ScaleTo::create(kBubbleTime, kBubbleScale);
  auto* shrink = engine::ScaleTo::create(kBubbleTime, 1.0f);
  runAction(engine::Sequence::create(grow, shrink, nullptr));
}

bool TKUIDecoration::handelClickOnObject() {
  // getAnimationNode() builds the picture if it is still waiting, so m_animationNode is set when
  // the state changes.
  if (isAnimated() && getAnimationNode()) m_animationNode->changeState("bubble");
  return true;
}

void TKUIDecoration::completedAnimationSequenceNamed(const char* name) {
  // Only the end of "bubble" leads back to "normal". Other endings are ignored, so "normal" does
  // not restart itself when it ends.
  if (name && std::string(name) == "bubble" && m_animationNode) m_animationNode->changeState("normal");
}

void TKUIDecoration::confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position,
                                                          bool fromInventory) {
  // A decoration newly bought with coins counts its price for the decoration achievements.
  auto* product = m_model ? dynamic_cast<VGProduct*>(m_model->getVGObject()) : nullptr;
  TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager();
  const bool coins = TKUtil::getBuyCurrencyType(product) == kGPremiumItemTypeCoins;
  if (getIsNewlyBought() && !fromInventory && quests && coins) {
    quests->performQuestAction(kQuestActionPlaceDecoration, m_model->getStoreKey(), TKUtil::getBuyPrice(product));
  }
  TKUIObject::confirmMoveModelAndUIObjectToLoction(location, position, fromInventory);
}

std::string TKUIDecoration::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  if (m_model) addBuyingFields(info, dynamic_cast<VGProduct*>(m_model->getVGObject()), "decoration_id");
  return "SHOPDECO";
}
