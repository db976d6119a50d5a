// TKRacoon: reading, placement, the tap area, opening the card game and the off-screen test.
#include "TKRacoon.h"

#include "Classes/Catalogue/Configuration/TKVGDailyLoginBonus.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKDailyLoginLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {
constexpr const char* kLayoutFile = "TKRacoon.ccbi";
}  // namespace

TKRacoon* TKRacoon::create() { return engine::createAutoreleased<TKRacoon>(); }

// Returns null when the layout cannot be read, so callers must check. Later uses of contentNode
// test it again and do not rely on the assert.
TKRacoon* TKRacoon::getInstance() {
  TKRacoon* raccoon = KWReadLayoutView<TKRacoon>(kLayoutFile);
  if (!raccoon) return nullptr;
  ENGINE_ASSERT_LOG(raccoon->contentNode, "the raccoon's layout binds no contentNode");
  raccoon->setPosition(kStartX, kStartY);
  raccoon->setScale(kScale);
  return raccoon;
}

// Without a controller or a tile layer the raccoon keeps the position it had.
void TKRacoon::setPositionByGridPoint(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) {
    KWLog::log("\n LOG: TKRacoon:: no tile layer to place the raccoon on");
    return;
  }
  setPosition(Settings::getPositionAt(tiles, cell));
}

bool TKRacoon::handleSingleTouchEvent(GridPoint, const engine::Point& touch) {
  if (!contentNode) return false;
  const engine::Size size = contentNode->getBoundingBox().size;
  const engine::Point at = convertToNodeSpace(touch);
  // The area is centred on x = 0 of the raccoon's own space and on the picture's height. A 200 x
  // 100 picture at y = 50 takes x from -100 to 100 and y from 0 to 100. The raccoon's own scale is
  // undone by the conversion of the tap.
  const engine::Rect area(-size.width / 2, contentNode->getPositionY() - size.height / 2, size.width, size.height);
  if (!area.containsPoint(at)) return false;
  menuPressed();
  // The tap counts as used even when menuPressed opens nothing.
  return true;
}

void TKRacoon::menuPressed() {
  engine::RefPtr<TKRacoon> self = engine::RefPtr<TKRacoon>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  if (!popUps || !popUps->canAdd()) return;
  // Without its catalogue row the card game has no deck to deal.
  if (!dynamic_cast<TKVGDailyLoginBonus*>(VGObject::getObjectForKey(TKDailyLoginLayer::kConfigurationKey))) {
    KWLog::log("\n LOG: TKRacoon:: no daily login row %s, nothing to open", TKDailyLoginLayer::kConfigurationKey);
    return;
  }
  popUps->addAndShowPopUp(TKDailyLoginLayer::getInstance(this));
}

void TKRacoon::closeDailyLoginCB() { removeFromParentAndCleanup(true); }

// The margins let a partly visible picture go on being drawn. For a 200 x 100 picture, scale 1 and
// a 1000 x 800 window, it is off when x < -50, x > 1070, y < -40 or y > 1000. At sx = 2 the side
// limits become -100 and 1140.
bool TKRacoon::isOffScreen(const engine::Point& p, float w, float h, float sx, float sy, const engine::Size& window) {
  const double x = p.x, y = p.y;
  return x + 0.25 * w * sx < 0 || x > window.width + 0.35 * w + 0.35 * w * (sx - 1.0) || y + 0.4 * h * sy < 0 ||
         y > 1.25 * window.height;
}

void TKRacoon::visit() {
  engine::Node* parent = getParent();
  // The position is relative to the parent, while the window test needs world coordinates.
  const engine::Point world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  const float sx = farm ? farm->getScaleX() : 1.0f;
  const float sy = farm ? farm->getScaleY() : 1.0f;
  // Without a picture the size is zero, which leaves no margin at the left, right and bottom
  // edges.
  const engine::Size size = contentNode ? contentNode->getBoundingBox().size : engine::Size();
  m_offScreen = isOffScreen(world, size.width, size.height, sx, sy, engine::Director::getInstance()->getWinSize());
  // Skipping the base call leaves out the children as well. The flag is set anew on each pass, so
  // drawing resumes once the raccoon is back in range.
  if (!m_offScreen) engine::Layer::visit();
}
