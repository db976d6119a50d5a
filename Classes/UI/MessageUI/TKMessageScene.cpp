// TKMessageScene: opening, the table of page 0, paging, sliding in and out, and touches.
#include "TKMessageScene.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKMessageCell.h"
#include "TKMessageController.h"
#include "TKMessageModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Shows one list of messages in a table and slides the panel in and out. getInstance reads the
// layout, then createView takes the list from the message controller and builds, reloads or drops
// the table. The table calls back for its row count and cells, and both answers come from the same
// retained list. Sliding runs through the animation manager: showMessagePanel notes whether to
// remove the scene, and the end-of-timeline callback acts on that note. onEnter starts listening
// for that callback and onExit stops it.
constexpr const char* kLayoutFile = "MessageScene.ccbi";
constexpr int kTableNodeZOrder = 1;
constexpr int kControlZOrder = 2;

// Does nothing for a node the layout did not bind or that has no parent, so callers need no checks
// of their own.
void reorderInParent(engine::Node* node, int zOrder) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

}  // namespace

TKMessageScene* TKMessageScene::create() { return engine::createAutoreleased<TKMessageScene>(); }

// The layer claims touches by its own registration, never swallowing.
TKMessageScene::TKMessageScene()
    : TKTableLayer<TKLayoutLayer<engine::Layer>>(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

bool TKMessageScene::init() { return engine::Layer::init(); }

TKMessageScene::~TKMessageScene() {
  // Repeats the call made in onExit, which covers a scene destroyed without having left the stage.
  stopListeningToAnimationManager();
}

TKMessageScene* TKMessageScene::getInstance() {
  TKMessageScene* scene = KWReadLayoutView<TKMessageScene>(kLayoutFile);
  if (!scene) return nullptr;
  scene->keepLayoutAnimationManager(scene);
  scene->setTouchEnabled(true);
  // Has to come after the layout is read: createView needs tableNode bound and returns without a
  // table when it is missing.
  scene->createView();
  return scene;
}

void TKMessageScene::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKMessageScene::onExit() {
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

std::string TKMessageScene::getMessages() { return TKMessageController::getMessages(); }

// ---- the table ----

int TKMessageScene::messageCount() const { return list ? list->count() : 0; }

void TKMessageScene::createView() {
  TKGameState* state = TKGameState::existingGameState();
  TKMessageController* controller = state ? state->getMessageController() : nullptr;
  // Holding a reference keeps the list readable for as long as the table may ask for rows. Without
  // a game state or controller the list is null and counts as 0 messages.
  list = KWRef<KWArray>::retain(controller ? controller->getMessages(0) : nullptr);
  if (m_tableView) {
    if (messageCount() > 0) {
      m_tableView->reloadData();
    } else {
      dropTableView();
    }
    return;
  }
  // An empty list makes no table, but a later call can still make one, because m_tableView is
  // still unset then.
  if (messageCount() == 0 || !tableNode) return;
  if (!makeTableView(tableNode.get(), kTablePriority)) return;
  // Puts the table's node (1) below the control menu (2) when they share a parent, so rows do not
  // cover the buttons.
  reorderInParent(tableNode.get(), kTableNodeZOrder);
  reorderInParent(controlMenuItem.get(), kControlZOrder);
}

unsigned int TKMessageScene::numberOfCellsInTableView(engine::TableView*) {
  return static_cast<unsigned int>(messageCount());
}

engine::TableViewCell* TKMessageScene::createCellForIndex(engine::TableView* view, unsigned int idx) {
  auto* cell = reusedCell<TKMessageCell>(view);
  if (!cell) return nullptr;
  // An index past the end leaves the cell's content untouched. An entry of another type reaches
  // updateCell as null.
  if (static_cast<int>(idx) < messageCount())
    cell->updateCell(dynamic_cast<TKMessageModel*>(list->getValueAtIndex(static_cast<int>(idx))));
  return cell;
}

// ---- paging: both buttons list page 0 again ----

void TKMessageScene::previousButtonClicked(engine::Ref*) {
  KWLog::log("\n LOG: Display previous page messages...");
  createView();
}

void TKMessageScene::nextButtonClicked(engine::Ref*) {
  KWLog::log("\n LOG: Display next page messages ...");
  createView();
}

// ---- sliding ----

void TKMessageScene::playAnimation(const char* name) {
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void TKMessageScene::showMessagePanel(bool show, bool removeAfterHide) {
  if (show) {
    playAnimation("SlideIn");
    return;
  }
  // Stored before the timeline starts, so the callback finds the choice that belongs to this
  // slide. Sliding in leaves the flag alone.
  removeAfterSlideOut = removeAfterHide;
  playAnimation("SlideOut");
}

void TKMessageScene::completedAnimationSequenceNamed(const char* name) {
  // The name is lowercased first, so "SlideOut" matches "slideout"; a null name counts as empty
  // and is ignored.
  if (TKUtil::makeLower(name ? name : "") != "slideout" || !removeAfterSlideOut) return;
  // The parent may hold the last reference, so this one keeps the scene alive until the method
  // returns.
  engine::RefPtr<TKMessageScene> self = engine::RefPtr<TKMessageScene>::retain(this);
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

void TKMessageScene::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool TKMessageScene::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!touch || !tableNode || !tableNode->getParent()) return false;
  // The bounding box is in the parent's coordinates, so the touch is converted by the parent and
  // not by tableNode itself.
  const engine::Point at = tableNode->getParent()->convertTouchToNodeSpace(touch);
  return tableNode->getBoundingBox().containsPoint(at);
}

engine::SEL_MenuHandler TKMessageScene::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // The selectors below are members of this scene, so a request for another target gets none.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"previousButtonClicked:", ENGINE_MENU_SEL(TKMessageScene::previousButtonClicked)},
      {"nextButtonClicked:", ENGINE_MENU_SEL(TKMessageScene::nextButtonClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
