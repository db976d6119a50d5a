// The delete confirmation over the selected farm object: delete removes only a deletable object
// and records the removal for the next post; cancel and close leave the object and clear the
// selection.
#include "FarmObjectsFixture.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/UI/DeleteConfirm/TKDeleteObjectConfirm.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"

namespace farmobjects {
namespace {

// Drives the confirmation through its button handlers, called directly with a null sender, and
// checks that the farm's decoration list, the grid cell, the selection and the popup stack agree
// afterwards. The button tests first put a decoration on the farm with placed(), then open() makes
// it the controller's selection and shows the popup, which acts on that selection and not on an
// argument. The recorded removal is read back from the shared delta manager through removals().
class DeleteConfirmTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    TKCustomClassLoader::loadAllCCBCustomClasses();
    manager = TKGameState::sharedGameState()->getPopUpManager();
  }
  // Registers the object in three places, as a farm load would: the layer's children, the grid
  // cells and the farm's decoration list. The returned reference keeps the sprite alive after a
  // delete takes it off the layer, so a test can still ask it for its parent.
  engine::RefPtr<TKUIObject> placed(const char* key, GridPoint at, const char* cid) {
    KWRef<TKObject> model = KWRef<TKObject>::adopt(new TKDecoration(cid, at, key, kObjectTypeDecoration));
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    farmLayer->addChild(sprite.get());
    grid->updateObjectAreaGrid(sprite.get(), at, model->getSize(), layer);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeDecoration);
    return sprite;
  }
  TKDeleteObjectConfirm* open(TKUIObject* selected) {
    // The selection has to be set before the confirm handler runs, since the handler takes its
    // object from the controller. Null stands for no selection.
    controller->setSelectedObject(selected);
    TKDeleteObjectConfirm* popUp = TKDeleteObjectConfirm::getInstance(nullptr);
    EXPECT_NE(popUp, nullptr);
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // Null when no decoration removal has been recorded, because the cast of a missing section gives
  // null.
  static KWArray* removals() {
    return dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("decorations"));
  }
  int decorations() const {
    KWArray* all = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm()->getDecorations();
    // A farm without a decoration list counts as zero.
    return all ? all->count() : 0;
  }
  TKPopUpManager* manager = nullptr;
};

TEST_F(DeleteConfirmTest, TheDocumentGivesTheMembersAndTexts) {
  TKDeleteObjectConfirm* popUp = open(nullptr);
  ASSERT_NE(popUp, nullptr);
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           popUp->buttonsMenu.get(), popUp->descLabel.get(), popUp->titleLabel.get(), popUp->deleteItemImg.get(),
           popUp->backgroundSprite_.get(), popUp->cancelButtonLabel.get(), popUp->confirmButtonLabel.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), "WARNING_LABEL");
  EXPECT_EQ(std::string(popUp->descLabel->getString()), "DELETE_MESSAGE");
  EXPECT_FLOAT_EQ(popUp->descLabel->getFontSize(), 35);
  EXPECT_EQ(std::string(popUp->cancelButtonLabel->getString()), "CANCEL_BUTTON_LABEL");
  EXPECT_EQ(std::string(popUp->confirmButtonLabel->getString()), "DELETE_BUTTON_LABEL");
  EXPECT_EQ(popUp->buttonsMenu->getTouchPriority(), -132);
}

TEST_F(DeleteConfirmTest, DeleteRemovesADeletableObjectAndRecordsTheRemoval) {
  auto fence = placed(kFenceA, makeGridPoint(10, 10), "f1");
  ASSERT_EQ(decorations(), 1);
  open(fence.get())->confirmButtonPressed(nullptr);
  EXPECT_EQ(decorations(), 0);
  // The cell must be freed too, or the removed fence would still be found at (10, 10).
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(10, 10)), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  ASSERT_NE(removals(), nullptr);
  ASSERT_EQ(removals()->count(), 1);
  EXPECT_EQ(static_cast<KWMap*>(removals()->getValueAtIndex(0))->getStringValueForKey("cid", ""), "f1");
}

TEST_F(DeleteConfirmTest, DeleteLeavesANonDeletableObjectInPlace) {
  auto unknown = placed("1_1_99", makeGridPoint(12, 12), "u1");
  // Guards the premise: if this key were deletable, the checks below would fail for a reason that
  // has nothing to do with the popup.
  ASSERT_FALSE(unknown->getIsDeletable());
  open(unknown.get())->confirmButtonPressed(nullptr);
  EXPECT_EQ(decorations(), 1);
  EXPECT_EQ(unknown->getParent(), farmLayer);
  // The section may be missing altogether or be present and empty; both mean that no removal was
  // recorded.
  EXPECT_EQ(removals() ? removals()->count() : 0, 0);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

TEST_F(DeleteConfirmTest, CancelAndCloseKeepTheObjectAndClearTheSelection) {
  auto fence = placed(kFenceA, makeGridPoint(10, 10), "f1");
  // Both passes use the same fence, so the second one also relies on the first having left it in
  // place. open() selects it again because the first pass cleared the selection.
  for (bool close : {false, true}) {
    SCOPED_TRACE(close);
    TKDeleteObjectConfirm* popUp = open(fence.get());
    ASSERT_NE(popUp, nullptr);
    if (close) {
      popUp->closeButtonPressed(nullptr);
    } else {
      popUp->cancelButtonPressed(nullptr);
    }
    EXPECT_EQ(decorations(), 1);
    EXPECT_EQ(fence->getParent(), farmLayer);
    EXPECT_EQ(controller->getSelectedObject(), nullptr);
    EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  }
}

TEST_F(DeleteConfirmTest, DeleteWithoutASelectionOnlyCloses) {
  auto fence = placed(kFenceA, makeGridPoint(10, 10), "f1");
  open(nullptr)->confirmButtonPressed(nullptr);
  EXPECT_EQ(decorations(), 1);
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

}  // namespace
}  // namespace farmobjects
