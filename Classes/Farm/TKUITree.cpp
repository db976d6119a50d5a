// TKUITree: growth, collection and the chop of a fruit tree.
#include "TKUITree.h"

#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "TKGridController.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Common/Settings/TKPolygon.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "TKTreeUI.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/UIAnimation/TKTreeRevivalNotifier.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace {
constexpr int kTreeResourceType = 2;
constexpr float kBounceScale = 1.13f;
constexpr float kBounceTime = 0.09f;

bool visitingNeighbour() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }
}  // namespace

TKUITree::TKUITree(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()) {
  setImageIsAnimationNode(true);
}

// Builds the shop picture first and goes on to the withered picture or the animation only if
// m_animationWanted was set beforehand. The calls below count on hasBuiltVisual() being true by
// now: otherwise displayWeitheredImage would return without a picture and createTreeAnimation
// would ask for the build again.
void TKUITree::buildVisual() {
  // The shop's picture, mirrored as the model faces, as a tree stands before its animation.
  engine::Sprite* picture = engine::Sprite::create(m_model ? m_model->getImagePath(kObjectOrientation0) : std::string());
  // The anchor is the middle of the bottom edge, so the picture stands on its position instead of
  // being centred on it.
  picture->setAnchorPoint(engine::Point(0.5f, 0));
  replaceImage(picture);
  const tk_kObjectOrientation facing = m_model ? m_model->getOrientation() : kObjectOrientation0;
  picture->setFlipX(facing == kObjectOrientation1 || facing == kObjectOrientation2);
  if (!m_animationWanted) return;
  TKTrees* tree = getTree();
  if (tree && tree->getState() == TKTrees::kStateWithered) {
    displayWeitheredImage();
    return;
  }
  createTreeAnimation();
  // The node has just been made, so createNode is false: if its creation failed, the tree is not
  // tried a second time here.
  resetTreeState(getAnimationState(), false);
  updateOrientationOnLoad(facing);
}

// The pending callbacks go first, so that none can fire on a tree being destroyed; then the bubble
// and the animation node are let go.
TKUITree::~TKUITree() {
  unschedule(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer));
  unschedule(ENGINE_SCHEDULE_SEL(TKUITree::postMessageOnFacebookWall));
  unschedule(ENGINE_SCHEDULE_SEL(TKUITree::updateHelpNotificationICon));
  removeHelpBubble();
  releaseTreeNode();
}

// Null when there is no model or it is of another type, so callers test the result before using
// it.
TKTrees* TKUITree::getTree() const { return dynamic_cast<TKTrees*>(m_model.get()); }

// The delegate is cleared before the node is removed, so a sequence ending in the dropped node
// can't call back into this tree. Calling it without a node does nothing.
void TKUITree::releaseTreeNode() {
  if (!m_treeNode) return;
  m_treeNode->setDelegate(nullptr);
  m_treeNode->removeFromParentAndCleanup(true);
  m_treeNode.reset();
}

// Gives the key of the tool that chops this tree, or an empty string when any link from model to
// tool is missing; removeWitheredTree then refuses the chop.
std::string TKUITree::toolKey() const {
  TKTrees* tree = getTree();
  TKVGTreeProduct* row = tree ? tree->getMetaModel() : nullptr;
  ObstacleOperation* tool = row ? row->getWitheredOperation() : nullptr;
  return tool ? tool->getKey() : std::string();
}

// Names the sequence for the tree's resting state: a growing tree at stage 2 gives "tree2", and a
// tap on it plays "tap_tree2". The spelling "weithered" must stay the same as in resetTreeState,
// which compares against it.
std::string TKUITree::getAnimationState() {
  TKTrees* tree = getTree();
  if (!tree) return "weithered";
  switch (tree->getState()) {
    case TKTrees::kStateWithered:
      return "weithered";
    case TKTrees::kStateGrowing: {
      TKVGTreeProduct* row = tree->getMetaModel();
      const int stage =
          Settings::getImageNumberForPercentAndTotalCount(row ? row->getTotalStates() : 1, tree->getPercentComplete());
      return "tree" + std::to_string(stage);
    }
    default:
      return "grown";
  }
}

// Replaces whatever the tree shows with a fresh animation node. The flag is set before
// ensureVisual because buildVisual reads it to decide whether to build the node. A withered tree
// comes out of that build without one and falls through to the code below, which the chop's
// "remove" sequence needs.
void TKUITree::createTreeAnimation() {
  m_animationWanted = true;
  // A tree still waiting for its first show gets its picture now: a growing one with its node.
  if (!hasBuiltVisual()) {
    ensureVisual();
    if (m_treeNode) return;
  }
  releaseTreeNode();
  engine::Sprite* container = engine::Sprite::create();
  replaceImage(container);
  // replaceImagewithCCbi normally fills the folder; this covers a tree whose animation is asked
  // for before that call.
  if (m_resourceFolder.empty()) {
    m_resourceFolder = TKUtil::getResourceFolderPath(m_model ? m_model->getVGObject() : nullptr, kTreeResourceType);
  }
  m_treeNode = engine::RefPtr<TKTreeUI>::retain(TKTreeUI::getInstance(m_resourceFolder + "tree.ccbi", m_resourceFolder));
  if (!m_treeNode) return;
  m_treeNode->setDelegate(this);
  m_image->addChild(m_treeNode.get());
}

// Shows withering as a still picture, so the animation node and any other children of the image
// are removed before the texture is swapped on the same sprite.
void TKUITree::displayWeitheredImage() {
  m_animationWanted = true;
  // The picture's build shows the withered state when it comes.
  if (!hasBuiltVisual()) return;
  releaseTreeNode();
  if (!m_image) return;
  m_image->removeAllChildrenWithCleanup(true);
  engine::Texture2D* texture =
      TKUtil::textureFromFile(m_resourceFolder + "weithered_state.png");
  // Without the texture the sprite keeps its old one, though its animation node is already gone.
  if (!texture) return;
  m_image->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The sprite may still have the size of its former picture, or none if it was the empty
  // container, so the rectangle is taken from the new texture.
  m_image->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  m_image->setAnchorPoint(engine::Point(0.5f, 0));
}

void TKUITree::askForHelpByItself() {
  TKTrees* tree = getTree();
  if (!tree || !VGGameConfig::sharedInstance()->isPublisherBuild()) return;
  if (tree->getReviveCount() == 0 && !revivalRecord()) handleCollisionOnObject(TKOperation::kRevivalRequestKey);
}

// Switches the tree to a named sequence, except "weithered", which is a still picture and needs no
// node. Pass createNode as true for a sequence that must be seen now, such as a tap or the chop,
// and false to refresh the resting state.
void TKUITree::resetTreeState(const std::string& state, bool createNode) {
  if (state == "weithered") {
    askForHelpByItself();
    displayWeitheredImage();
    return;
  }
  // Without its picture yet, the tree shows its state when first shown; a played sequence needs the node now.
  if (!hasBuiltVisual() && !createNode) return;
  if (createNode && !m_treeNode) createTreeAnimation();
  if (m_treeNode) m_treeNode->changeState(state);
}

// Deletes the tree's notification before adding the new one under the same client id, since
// displayTree calls this at each stage refresh and the notifications would otherwise pile up. The
// waiting time counts from the device clock, not the server's.
void TKUITree::replaceReadyNotification(int32_t waitingTime) {
  TKTrees* tree = getTree();
  TKVGTreeProduct* row = tree ? tree->getMetaModel() : nullptr;
  if (!row) return;
  TKNotificationManager* manager = TKNotificationManager::sharedNotificationManager();
  manager->deleteNotificationWithOperationId(tree->getClientId(), 0);
  const std::string message =
      row->getName() + " " + KWLocaleManager::sharedInstance()->getValueForKey("NOTIFICATION_READY_FOR_HARVEST");
  KWRef<TKNotificationModel> model = KWRef<TKNotificationModel>::adopt(
      new TKNotificationModel(tree->getClientId(), message, waitingTime, static_cast<int32_t>(os::nowSeconds()),
                              row->getGrowingTime(), manager->generateNotificationId(), kObjectTypeTree));
  manager->addNotification(model.get());
}

// Shows the current state and, for a growing tree when withTimer is set, plans the next stage
// refresh and renews the notification. cropTimer comes back here at each firing, so the delay is
// worked out afresh every time.
void TKUITree::displayTree(bool withTimer) {
  resetTreeState(getAnimationState(), false);
  TKTrees* tree = getTree();
  if (!withTimer || !tree || tree->getState() != TKTrees::kStateGrowing) return;
  TKVGTreeProduct* row = tree->getMetaModel();
  const int stages = (row ? row->getTotalStates() : 1) - 1;
  const int32_t growing = row ? row->getGrowingTime() : 0;
  // Fewer than two states is one stage: the whole growth.
  int32_t interval = stages < 1 ? growing : growing / stages;
  // Very short growth can round down to zero, as 2 seconds over 4 stages does; the modulo below
  // would then divide by zero.
  if (interval < 1) interval = 1;
  const int32_t remaining = tree->getRemainingTime();
  // The remainder brings the next refresh onto a stage boundary. With 4 states and 3600 seconds of
  // growth the interval is 1200: 3000 seconds left give a delay of 600, while 2400 left fall on a
  // boundary, so the delay is the full 1200 rather than 0.
  const int32_t delay = remaining % interval;
  schedule(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer), static_cast<float>(delay == 0 ? interval : delay));
  replaceReadyNotification(remaining);
}

// Once growth is over the timer is stopped first; displayTree then shows the final state and
// returns before it would schedule again. speedUpCurrentProcess also calls this directly.
void TKUITree::cropTimer(float) {
  TKTrees* tree = getTree();
  if (!tree || tree->getState() != TKTrees::kStateGrowing) unschedule(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer));
  displayTree(true);
}

void TKUITree::replaceImagewithCCbi(bool placed) {
  TKTrees* tree = getTree();
  if (!tree) return;
  if (placed) tree->setHarvestTime(TKUtil::serverTime32());
  m_resourceFolder = TKUtil::getResourceFolderPath(tree->getVGObject(), kTreeResourceType);
  if (tree->getState() == TKTrees::kStateWithered) {
    askForHelpByItself();
    displayWeitheredImage();
    return;
  }
  if (!hasBuiltVisual()) {
    // Off view until a frame shows it: the timer and the notification now, the animation then.
    m_animationWanted = true;
    displayTree(true);
    return;
  }
  createTreeAnimation();
  displayTree(true);
  updateOrientationOnLoad(tree->getOrientation());
}

// Null both when there is no revival manager and when the tree has no record, so a record that is
// found also proves the manager exists.
TKHelpModel* TKUITree::revivalRecord() const {
  TKTreeRevivalManager* manager = TKGameState::sharedGameState()->getTreeRevivalManager();
  return manager ? manager->getTreeRevivalModelByTreeObject(getTree()) : nullptr;
}

bool TKUITree::doNeedHelpFromNeighbor() {
  TKHelpModel* record = revivalRecord();
  return record && record->getHelpStatus() == kHelpTypeAsked;
}

void TKUITree::updateRevivalStatusOnClick() {
  TKHelpModel* record = revivalRecord();
  TKTrees* tree = getTree();
  if (!record || !tree) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKTreeRevivalManager* manager = state->getTreeRevivalManager();
  const bool publisher = VGGameConfig::sharedInstance()->isPublisherBuild();
  if (record->getHelpStatus() == kHelpTypeHelped) {
    state->stopPosting();
    record->setHelpStatus(kHelpTypeSeen);
    tree->setHarvestTime(TKUtil::serverTime32());
    tree->setReviveCount(tree->getReviveCount() + 1);
    TKDeltaManager::sharedDeltaManager()->addObject(tree, kObjectTypeTree);
    m_statusChanged = true;
    TKDeltaManager::sharedDeltaManager()->addObject(record, kObjectTypeTreeRevival);
    updateHelpNotificationIConByScheduler(kHelpTypeSeen, false);
    if (publisher) {
      record->setHelpStatus(kHelpTypeFinished);
      updateHelpNotificationIConByScheduler(kHelpTypeFinished, false);
      manager->removeHelpRequiredTree(tree, false);
    }
    state->resumePosting();
    // The revived tree grows again, with its timer and ready notification.
    createTreeAnimation();
    displayTree(true);
    return;
  }
  if (record->getHelpStatus() == kHelpTypeSeen) {
    record->setHelpStatus(kHelpTypeFinished);
    m_statusChanged = true;
    updateHelpNotificationIConByScheduler(kHelpTypeFinished, false);
    manager->removeHelpRequiredTree(tree, true);
  }
}

// The state is kept in a member because a scheduled callback receives only a float. If another
// call comes before a deferred update has run, the later state is the one shown.
void TKUITree::updateHelpNotificationIConByScheduler(int helpState, bool deferred) {
  m_helpState = helpState;
  if (deferred) {
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUITree::updateHelpNotificationICon), 0);
  } else {
    updateHelpNotificationICon();
  }
}

void TKUITree::showRisingLabel(const std::string& textKey) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  controller->addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey(textKey), getPosition(), 0, 350, false,
                             engine::Color3B(255, 255, 255), true);
}

void TKUITree::removeHelpBubble() {
  if (!m_helpBubble) return;
  m_helpBubble->removeFromParentAndCleanup(true);
  m_helpBubble.reset();
}

// Brings the help bubble and labels in line with m_helpState. Asked to seen creates or updates the
// bubble, finished removes it. It unschedules itself first, so a direct call also cancels a
// deferred one still waiting.
void TKUITree::updateHelpNotificationICon(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUITree::updateHelpNotificationICon));
  TKHelpModel* record = revivalRecord();
  if (!record) return;
  const std::string cid = record->getClientID(), name = record->getHelperName(), fbId = record->getHelperFbId();
  const bool publisher = VGGameConfig::sharedInstance()->isPublisherBuild();
  const auto help = static_cast<tk_kHelpType>(m_helpState);
  if (help == kHelpTypeSeen && m_statusChanged) {
    showRisingLabel(publisher ? "MESSAGE_TREE_REVIVED_WITHOUT_CARD" : "MESSAGE_TREE_REVIVED");
  }
  // This range test depends on the order of the help values, with asked the lowest and seen the
  // highest.
  if (help >= kHelpTypeAsked && help <= kHelpTypeSeen) {
    // On a neighbour's farm a tree already helped plays the watered tree's tap sequence instead of
    // getting a bubble.
    if (help != kHelpTypeAsked && visitingNeighbour()) {
      resetTreeState("tap_tree1", true);
    } else if (!m_helpBubble) {
      m_helpBubble = engine::RefPtr<TKTreeRevivalNotifier>::retain(
          TKTreeRevivalNotifier::getInstance(name, fbId, cid, help));
      if (m_helpBubble) {
        addChild(m_helpBubble.get());
        reorderChild(m_helpBubble.get(), kZOrderRaised);
        m_helpBubble->updateHelpNotifiaction(name, fbId, cid, help, kGameModeOwnFarm);
        const engine::Point at = m_helpBubble->getPosition();
        m_helpBubble->setPosition(engine::Point(at.x + 5, at.y + 50));
      }
    } else {
      m_helpBubble->updateHelpNotifiaction(name, fbId, cid, help, kGameModeOwnFarm);
    }
  }
  if (help == kHelpTypeFinished && m_helpBubble) {
    if (!publisher) showRisingLabel("MESSAGE_SEND_GIFT_CARD");
    // The bubble takes itself off the tree.
    m_helpBubble->updateHelpNotifiaction(name, fbId, cid, help, kGameModeOwnFarm);
    // This also drops the tree's own reference, so that a later request builds a new bubble
    // instead of updating the finished one.
    removeHelpBubble();
  }
  m_statusChanged = false;
}

// Handles a tap and reports it as taken in every case. During a chop the tap is swallowed, since
// another sequence would replace "remove", whose end completes the removal.
bool TKUITree::handelClickOnObject() {
  if (m_currentState == kStateRemoving) return true;
  if (visitingNeighbour() && doNeedHelpFromNeighbor()) {
    // A visitor's tap on a tree that has asked for help revives it. The bubble is told of the help
    // before it is removed.
    TKGameState::sharedGameState()->getTreeRevivalManager()->reviveNeighborTree(getTree());
    resetTreeState("tap_tree1", true);
    if (m_helpBubble) {
      showRisingLabel("MESSAGE_TREE_WATERED");
      TKHelpModel* record = revivalRecord();
      m_helpBubble->updateHelpNotifiaction(record->getHelperName(), record->getHelperFbId(), record->getClientID(),
                                           kHelpTypeHelped, kGameModeVisitingNeighbour);
      removeHelpBubble();
    }
    return true;
  }
  // This runs before the state is read, because it may revive the tree: the tap then plays a
  // growing tree's sequence rather than the withered tree's bounce.
  if (!visitingNeighbour()) updateRevivalStatusOnClick();
  TKTrees* tree = getTree();
  if (tree && tree->getState() == TKTrees::kStateWithered) {
    applyBubbleEffect(false);
  } else {
    resetTreeState("tap_" + getAnimationState(), true);
  }
  return true;
}

// Scales the tree up and back. ScaleBy multiplies the present scale, so its reverse returns the
// tree to the scale it started from.
void TKUITree::applyBubbleEffect(bool running) {
  if (running) return;
  auto* grow = engine::ScaleBy::create(kBounceTime, kBounceScale);
  runAction(engine::Sequence::create(grow, grow->reverse(), nullptr));
}

int TKUITree::handleCollisionOnObject(const std::string& key) {
  if (visitingNeighbour()) return 5;
  TKTrees* tree = getTree();
  if (!tree || m_currentState == kStateRemoving) return 1;
  const int state = tree->getState();
  if (key == TKItemKey::kCollect && state == TKTrees::kStateReady) return collectFruits() ? 2 : 4;
  if (state == TKTrees::kStateWithered) {
    if (key == TKOperation::kRevivalRequestKey) {
      TKTreeRevivalManager* manager = TKGameState::sharedGameState()->getTreeRevivalManager();
      if (manager && manager->askForHelpForTree(tree)) {
        m_statusChanged = true;
        if (TKHelpModel* record = revivalRecord()) updateHelpNotificationIConByScheduler(record->getHelpStatus(), false);
      }
      return 5;
    }
    if (key == TKOperation::kRevivalAnnouncementKey) {
      TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
      return 5;
    }
    if (key != TKItemKey::kCollect) return removeWitheredTree() ? 2 : 3;
  }
  return 1;
}

// The quest advances only when the model accepted the fruit, but the display is refreshed either
// way, as collecting can leave the tree in a new state that needs its picture and timer.
bool TKUITree::collectFruits() {
  TKTrees* tree = getTree();
  if (!tree) return false;
  const bool added = tree->collectFruits(getPosition());
  TKVGTreeProduct* row = tree->getMetaModel();
  if (added && row) {
    if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager()) quests->performQuestAction(kQuestActionCollectFruits, row->getOutputString(),
                                                                                row->getOutputCount());
  }
  displayTree(true);
  return added;
}

bool TKUITree::removeWitheredTree() {
  const std::string tool = toolKey();
  if (tool.empty()) return false;
  TKGameState* state = TKGameState::sharedGameState();
  const int held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(tool);
  const int reserved = tool == TKItemKey::kAxe ? state->getConsumedAxeCount() : 0;
  if (held - reserved < 1) {
    KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(this);
    checker->checkResourcesAvailablity(
        tool, reserved + 1, KWLocaleManager::sharedInstance()->getValueForKey("MESSAGE_NOT_ENOUGH_TOOL_AXE"));
    return false;
  }
  if (tool == TKItemKey::kAxe) m_axeReserved.reserve(tool);
  resetTreeState("remove", true);
  SoundManager::sharedSoundManager()->playChopTreeEffect();
  m_currentState = kStateRemoving;
  return true;
}

void TKUITree::completedAnimationSequenceNamed(const std::string& name) {
  if (visitingNeighbour()) {
    if (m_treeNode) m_treeNode->changeState("tree1");
    return;
  }
  if (name != "remove") {
    displayTree(false);
    return;
  }
  if (m_currentState != kStateRemoving) return;
  TKTrees* tree = getTree();
  if (!tree) return;
  // Kept alive until the removal below has run.
  engine::RefPtr<TKUITree> self = engine::RefPtr<TKUITree>::retain(this);
  KWRef<TKTrees> model = KWRef<TKTrees>::retain(tree);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  const std::string tool = toolKey();
  m_axeReserved.giveBack();
  // The tool may have left storage since the chop started: then the tree stays.
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(tool, 1, engine::Point(0, 0))) {
    m_currentState = kStateNormal;
    displayWeitheredImage();
    state->resumePosting();
    return;
  }
  TKAnalyticsManager::sharedTKAnalyticsManager()->logTreeDieAndChop("TREECHOP", model->getStoreKey());
  model->removeWitheredTree(getPosition());
  if (revivalRecord()) {
    removeHelpBubble();
    state->getTreeRevivalManager()->removeHelpRequiredTree(model.get(), false);
  }
  TKMainController* controller = TKMainController::sharedMainController();
  if (TKGridController* grid = controller->getGridController()) grid->removeObject(model.get());
  state->getFarmManager()->removeObject(model.get(), kObjectTypeTree);
  state->resumePosting();
}

// A purchase restarts the chop from its beginning, so storage and reservations are checked again
// rather than assumed.
void TKUITree::resourceNeededCallback(bool bought, int) {
  if (bought) removeWitheredTree();
  KWLog::log("TKUITree::Resource Needed CallBack ");
}

void TKUITree::speedUpCurrentProcess() {
  TKTrees* tree = getTree();
  if (!tree) return;
  // Moving the start back by the time left brings the remaining time to zero. With 600 seconds
  // left, a harvest time of 10000 becomes 9400.
  tree->setHarvestTime(tree->getHarvestTime() - tree->getRemainingTime());
  TKDeltaManager::sharedDeltaManager()->addObject(tree, getObjectType());
  cropTimer();
  // Deleted last, because cropTimer refreshes the display and could renew the notification if the
  // tree still counted as growing.
  TKNotificationManager::sharedNotificationManager()->deleteNotificationWithOperationId(tree->getClientId(), 0);
}

std::string TKUITree::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  TKTrees* tree = getTree();
  VGProduct* row = tree ? tree->getMetaModel() : nullptr;
  if (row) addBuyingFields(info, row, "tree_id");
  return "SHOPTREE";
}

// The polygon is built on the first request after m_polygonWanted is set, which is why a const
// getter casts its constness away. The result can be null when the row has no usable points.
TKPolygon* TKUITree::getPolygonShap() const {
  if (m_polygonWanted) const_cast<TKUITree*>(this)->genratePolygon();
  return m_polygon.get();
}

void TKUITree::genratePolygon() {
  // Cleared before the checks, so a tree without points isn't tried again at each request.
  m_polygonWanted = false;
  TKTrees* tree = getTree();
  TKVGTreeProduct* row = tree ? tree->getMetaModel() : nullptr;
  KWArray* points = row ? row->getPolyPoints() : nullptr;
  if (!points || points->count() < 2) return;
  auto* first = dynamic_cast<TKPoint*>(points->getValueAtIndex(0));
  auto* second = dynamic_cast<TKPoint*>(points->getValueAtIndex(1));
  if (!first || !second) return;
  // The vertices are absolute main-scene coordinates, fixed to where the tree stands now: a moved
  // tree needs m_polygonWanted set again.
  const engine::Point at = Settings::convertToMainScene(getPosition());
  const float X = at.x, Y = at.y, x0 = first->x, y0 = first->y, x1 = second->x, y1 = second->y;
  const engine::Point vertices[] = {
      {X, Y},
      {X, Y + y1},
      {X - (x0 - x1) / 2, Y + y1},
      {X - (x0 - x1) / 2, Y + y1 + y0},
      {X - (3 * x0 - x1) / 2, Y + y1 + y0},
      {X - (3 * x0 - x1) / 2, Y + y1},
      {X + x1, Y + y1},
      {X + x1, Y},
  };
  KWRef<KWArray> array = KWMakeRef<KWArray>();
  for (const engine::Point& v : vertices) array->addValue(KWMakeRef<TKPoint>(v.x, v.y).get());
  m_polygon = KWRef<TKPolygon>::adopt(new TKPolygon(array.get()));
}

void TKUITree::onFacebookConnectSuccess() {
  // The post is left to the scheduler, so it starts after this connect callback has returned.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKUITree::postMessageOnFacebookWall), 0);
  TKFacebookManager::getSharedInstance()->nullifySocialManagerDelegate();
}

void TKUITree::onFacebookConnectFailed() { TKFacebookManager::getSharedInstance()->nullifySocialManagerDelegate(); }

// Builds the texts from the tree's row and hands them to one of two services, depending on the
// configuration. Without a row nothing is posted.
void TKUITree::postMessageOnFacebookWall(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUITree::postMessageOnFacebookWall));
  TKTrees* tree = getTree();
  TKVGTreeProduct* row = tree ? tree->getMetaModel() : nullptr;
  if (!row) return;
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  const std::string picture =
      TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + std::to_string(row->getTreeType()) + ".png";
  // Localised texts are filled, never used as formats.
  const std::string footer = KWLocaleManager::formatText(
      locale->getValueForKey("TREE_REVIVE_FACEBOOK_POST_FOOTER"),
      {config->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode())});
  const std::string title =
      KWLocaleManager::formatText(locale->getValueForKey("TREE_REVIVE_FACEBOOK_POST_TITLE"), {row->getName()});
  const std::string message =
      KWLocaleManager::formatText(locale->getValueForKey("TREE_REVIVE_FACEBOOK_POST_MESSAGE"), {row->getName()});
  if (config->isTesseraIntegrated()) {
    // The two services take their texts in different orders: message before title here, title
    // before message in the call below.
    TesseraX::sharedInstance()->postMsgOnFacebookWallWithDelegate(this, footer, message, title, picture, "");
    return;
  }
  // Tells the restart manager not to restart the game when it resumes from posting. On the other
  // route tesseraProcessStarted does the same.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  SLCSocialWrapper::sharedInstance()->postMessageOnWall(this, footer, title, message, picture);
}

void TKUITree::socialProcessStarted() { KWLog::log("TKUITree::socialProcessStarted"); }
void TKUITree::socialProcessEnded() { KWLog::log("TKUITree::socialProcessEnded"); }
void TKUITree::SLSocialWrapperSuccess(SLCUser*) { KWLog::log("TKUITree::SLSocialWrapperSuccess"); }
void TKUITree::SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {
  KWLog::log("TKUITree::SLSocialWrapperInstalledFriendsSuccess");
}
void TKUITree::tesseraWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {
  KWLog::log("TKUITree::tesseraWrapperInstalledFriendsSuccess");
}
void TKUITree::tesseraProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }
void TKUITree::tesseraProcessEnded() { KWLog::log("TKUITree::tesseraProcessEnded"); }

// Selects the tree in any mode, but opens the attribute window only on the player's own farm and
// when no revival is past the asking stage.
void TKUITree::openOnTap(const engine::Point& touch) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  controller->selectObject(this);
  // A revival record whose help is not yet asked for keeps the tree closed.
  TKHelpModel* record = revivalRecord();
  if (record && record->getHelpStatus() != kHelpTypeAsked) return;
  if (TKGameState::sharedGameState()->getGameMode() != kGameModeOwnFarm) return;
  TKTrees* tree = getTree();
  auto* row = tree ? dynamic_cast<TKVGTreeProduct*>(tree->getVGObject()) : nullptr;
  // The tutorial step is offered only until it is done, and only when the tree's harvest count has
  // reached the limit in its row. The window below opens whether or not it plays.
  if (!TKTutorialManager::stepDone(kTutorialStepDeadTreeIntro) && row && tree->getState() == 0 &&
      tree->getCurrentHarvestCount() == row->getHarvestFrequency()) {
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepDeadTreeIntro);
  }
  controller->createAttributeWindow(controller->getMainScene(), touch);
}
