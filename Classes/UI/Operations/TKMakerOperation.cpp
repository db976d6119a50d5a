// TKMakerOperation: the drop test of a recipe.
#include "TKMakerOperation.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Touch.h"

// Lets the player drag a recipe from the window to its maker. The start of the touch claims the
// icon, shows the recipe's ingredients and raises the icon; moves only make it follow the finger.
// The end tests the lifting point once and, if it fits, hands the icon to the selected maker.
TKMakerOperation* TKMakerOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKMakerOperation>(path);
}

bool TKMakerOperation::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  // Comes first so that a refused touch opens no information box and changes no order.
  if (!claimTouch(touch)) return false;
  TKMainController* main = TKMainController::getMainController();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->showInformationBox(getKey(), kInformationViewIngredients);
  }
  if (engine::Node* parent = getParent()) parent->reorderChild(this, kZOrderRaised);
  if (TKAttributeWindow* window = main->getAttributeWindow()) window->addSwallowedTouch();
  return true;
}

void TKMakerOperation::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  if (isDisabled()) return;
  followTouch(touch);
}

void TKMakerOperation::handleTouchEnd(engine::Touch* touch) {
  if (isDisabled() || !touch) return;
  TKMainController* main = TKMainController::getMainController();
  if (!main || !main->getSelectedObject()) return;
  const float xFactor = TKUtil::isTablet() ? 0.85f : 0.95f;
  // At scale 1 with the window at the origin, a phone gets s = 0.95 and the anchor (475, 127.5); a
  // tablet gets s = 0.85 and x = 425.
  const float s = TKUtil::getScaleFactor() * xFactor;
  // The y offset is 0.85 x 150 and does not follow the screen scale.
  engine::Point anchor(500 * s, 0.85f * 150);
  if (TKAttributeWindow* window = main->getAttributeWindow()) {
    anchor = engine::Point(window->getPositionX() + anchor.x, window->getPositionY() + anchor.y);
  }
  const engine::Point at = touch->getLocation();
  TKUIObject* found = nullptr;
  if (TKGridController* grid = main->getGridController()) {
    const GridPoint cell = Settings::getTileModelPointOnTouch(touch, main->getBackgroundTMXLayer());
    found = grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(cell, at);
  }
  // With those phone numbers the panel spans x from 427.5 to 855 and y from 203.5 to 469.5, edges
  // excluded.
  const bool inPanel = at.x > anchor.x - 50 * s && at.x < anchor.x + 400 * s && at.y > anchor.y + 80 * s &&
                       at.y < anchor.y + 360 * s;
  // An object under the finger counts only to the right of anchor.x - 140, which is 335 in the
  // same example.
  if (!((found && at.x > anchor.x - 140) || inPanel)) return;
  // Outside the panel the object must be the selected maker itself. Inside it, whatever lies
  // beneath the window is ignored.
  if (found != main->getSelectedObject() && !inPanel) return;
  if (auto* maker = dynamic_cast<TKUIMaker*>(main->getSelectedObject())) maker->handleInputOperation(this);
}
