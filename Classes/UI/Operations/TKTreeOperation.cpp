// TKTreeOperation: collecting from, chopping and asking help for trees.
#include "TKTreeOperation.h"

#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUITree.h"

// Passes finger moves to a hit test on tree shapes and lets a tree be acted on only if its state
// allows it. handleCollision checks the icon, the view and then the model before it calls actOn,
// and the returned result decides whether the icon is hidden. The closing analytics event uses the
// harvest name whatever was done to the trees.
TKTreeOperation* TKTreeOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKTreeOperation>(path);
}

void TKTreeOperation::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  moveOverShapesOf<TKUITree>(touch, kObjectTypeTree);
}

void TKTreeOperation::handleCollision(engine::Touch*) {
  if (isDisabled()) return;
  TKUIObject* object = getLastCollidedObject();
  auto* tree = object && object->getObjectType() == kObjectTypeTree ? dynamic_cast<TKUITree*>(object) : nullptr;
  if (!tree || tree->getCurrentState() == TKUITree::kStateRemoving) return;
  TKTrees* model = tree->getTree();
  if (!model) return;
  TKMainController* main = TKMainController::getMainController();
  const int state = model->getState();
  // A withered tree must also be the selected one, so a drag that crosses other withered trees
  // leaves them alone.
  const bool witheredAndSelected = state == TKTrees::kStateWithered && main && main->getSelectedObject() == tree;
  if (state != TKTrees::kStateReady && !witheredAndSelected) return;
  const int result = actOn(tree, witheredAndSelected ? 0 : kZOrderSceneOperation);
  // Other results leave the icon showing, ready for the next tree.
  if (result == 3 || result == 4 || result == 5) hideOperationSprite();
}

void TKTreeOperation::onActedTouchEnd() {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent("TREEHARVEST", "tree_id", "tree_num");
}
