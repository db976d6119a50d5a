// TKUIMoleMine: the mine node in the image, its state and taps.
#include "TKUIMoleMine.h"

#include "TKMoleMine.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "platform/engine/Sprite.h"

TKUIMoleMine::TKUIMoleMine(TKMoleMineModel* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced), m_mineModel(model) {
  setImageIsAnimationNode(true);
}

void TKUIMoleMine::replaceImagewithCCbi(bool) {
  replaceImage(engine::Sprite::create());
  m_mine = TKMoleMine::getInstance();
  if (m_mine && m_image) m_image->addChild(m_mine, 0, kPopUpTagMoleMine);
  playAnimation();
}

void TKUIMoleMine::playAnimation() {
  if (m_mine && m_mineModel) m_mine->playAnimation(m_mineModel->getMineState());
}

int TKUIMoleMine::getMineState() const { return m_mineModel ? m_mineModel->getMineState() : kMineStateLocked; }

bool TKUIMoleMine::confirmToucheOnMine(GridPoint gridPoint, const engine::Point& point) {
  auto* mine = m_image ? dynamic_cast<TKMoleMine*>(m_image->getChildByTag(kPopUpTagMoleMine)) : nullptr;
  return mine ? mine->handleSingleTouchEvent(gridPoint, point) : false;
}
