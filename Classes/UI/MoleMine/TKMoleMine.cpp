// TKMoleMine: reading the mine's document, its timelines, timer, hit test and culling.
#include "TKMoleMine.h"

#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "TKMoleMineManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace {
// Draws the mine, tests touches on it and times its run. The mine manager picks a timeline by
// state and starts the timer on this node; when the timer fires, the node reports back through
// mineOperationDone. The touch test and the culling in visit both take their size from mineImage_.
// The names here are picked by the state's integer value, 0 to 3, so their order must follow the
// enum.
const char* const kStateTimelines[] = {"locked", "free", "processing", "completed"};
}  // namespace

TKMoleMine* TKMoleMine::getInstance() {
  TKMoleMine* node = KWReadLayoutView<TKMoleMine>("TKMoleMine.ccbi");
  if (!node) return nullptr;
  // If the user object is no animation manager the cast gives null, and playAnimation then does
  // nothing.
  node->setAnimationManager(dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject()));
  node->setTouchEnabled(true);
  return node;
}

TKMoleMine* TKMoleMine::create() { return engine::createAutoreleased<TKMoleMine>(); }

TKMoleMine::~TKMoleMine() { unschedule(ENGINE_SCHEDULE_SEL(TKMoleMine::unScheduleMoleMine)); }

void TKMoleMine::playAnimation(const std::string& sequence, float tween) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (!manager) return;
  manager->runAnimationsForSequenceNamedTweenDuration(sequence.c_str(), tween);
}

void TKMoleMine::playAnimation(tk_kMineState state) {
  const int index = static_cast<int>(state);
  // A value outside 0 to 3 passes an empty name and never indexes past the table.
  playAnimation(index >= 0 && index <= 3 ? kStateTimelines[index] : "", 0);
}

void TKMoleMine::scheduleMoleMine(float seconds) {
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKMoleMine::unScheduleMoleMine), seconds);
}

void TKMoleMine::unScheduleMoleMine(float) {
  // The manager looks up and animates the mine during the call below; this reference keeps the
  // node alive until that returns.
  engine::RefPtr<TKMoleMine> self = engine::RefPtr<TKMoleMine>::retain(this);
  unschedule(ENGINE_SCHEDULE_SEL(TKMoleMine::unScheduleMoleMine));
  TKGameState* state = TKGameState::existingGameState();
  if (TKMoleMineManager* manager = state ? state->getMoleMineManager() : nullptr) manager->mineOperationDone();
}

bool TKMoleMine::handleSingleTouchEvent(GridPoint, const engine::Point& point) {
  if (!mineImage_) return false;
  const engine::Size size = mineImage_->boundingBox().size;
  const engine::Point local = convertToNodeSpace(point);
  // The box is centred on the node's origin across and starts at it upwards. An image 200 wide and
  // 100 high takes x from -100 to 100 and y from 0 to 100.
  const bool inside =
      local.x >= -size.width / 2 && local.x <= size.width / 2 && local.y >= 0 && local.y <= size.height;
  KWLog::log("==== Touch: (%f, %f) == Size: (%f, %f)", local.x, local.y, size.width, size.height);
  // The pixel test runs only for points that passed the box test.
  if (inside && isMyTouch(point)) {
    KWLog::log("\n LOG: ===== Mine Touched:");
    return true;
  }
  return false;
}

bool TKMoleMine::isMyTouch(const engine::Point& point) {
  if (!mineImage_) return false;
  TKMainController* controller = TKMainController::getMainController();
  // Detection type 1 tests with the sprite and point alone; another type, or no controller, also
  // passes the image name.
  if (controller && controller->getTouchDetectionType() == 1)
    return !Settings::isTransparentWithSprite(mineImage_.get(), point);
  return !Settings::isTransparentWithSprite(mineImage_.get(), point, "mine.png");
}

void TKMoleMine::visit() {
  if (mineImage_) {
    engine::Node* parent = getParent();
    const engine::Point at = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    TKMainController* controller = TKMainController::getMainController();
    HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
    const float sx = layer ? layer->getScaleX() : 1.0f;
    const float sy = layer ? layer->getScaleY() : 1.0f;
    const engine::Size size = mineImage_->boundingBox().size;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // With an image 100 by 100, scale 1 and a window 1000 wide, the mine is off at x below -42 or
    // above 1400, and at y below -90 or above the window height. At scale 2 the x limits become
    // -84 and 1440.
    const bool off = at.x + 0.42f * size.width * sx < 0 || at.x > 1.4f * window.width + 0.4f * size.width * (sx - 1) ||
                     at.y + 0.9f * size.height * sy < 0 || at.y > window.height;
    // Set again on each visit while mineImage_ is bound, so a visibility set from elsewhere does
    // not last.
    setVisible(!off);
    if (off) return;
  }
  TKLayer::visit();
}
