// Culling of the scenery sections around the farm, checked through the drawing pass: a section's
// picture is drawn only while some of it may be on screen at the farm layer's zoom.
#include <gtest/gtest.h>

#include "tests/support/HeadlessApp.h"
#include "Classes/Farm/HelloWorld.h"
#include "tests/support/LayoutBuilder.h"
#include "Classes/Farm/TKEnvironmentNode.h"
#include "Classes/Farm/TKEnvironmentNodeBuilderLoader.h"
#include "Classes/Farm/TKEnvironmentSubNode.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/os/os.h"

namespace {

using engine::Point;

// A 100 x 50 picture that counts how often it is drawn.
class CountingPicture : public engine::Node {
 public:
  static CountingPicture* create() {
    // The result is autoreleased, so the section it is added to keeps it alive; the raw pointers
    // the tests hold are good only while that section stays in the scenery.
    auto* made = engine::createAutoreleased<CountingPicture>();
    made->setContentSize(engine::Size(100, 50));
    return made;
  }
  void draw() override { ++draws; }
  int draws = 0;
};

// Each test runs the controller's real main scene and hangs its own scenery node on it. TearDown
// flushes and releases the controller while app, a member, is still alive.
class TKEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::captureLog();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    scenery = engine::Node::create();
    app.scene()->addChild(scenery, 5);
  }
  void TearDown() override {
    controller->flushMainController();
    controller->release();
    os::testing::reset();
  }

  // A section whose picture stands at the point of the scenery's space.
  CountingPicture* addSection(const Point& at) {
    // The section itself is left where create() puts it; only the picture is moved, so each case
    // varies a single position.
    TKEnvironmentSubNode* section = TKEnvironmentSubNode::create();
    CountingPicture* picture = CountingPicture::create();
    picture->setPosition(at);
    section->addChild(picture, 0, TKEnvironmentSubNode::kPictureTag);
    scenery->addChild(section);
    return picture;
  }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  engine::Node* scenery = nullptr;
};

TEST_F(TKEnvironmentTest, SectionsOffScreenAreNotDrawn) {
  // The picture is 100 x 50 and the screen 960 x 640. One picture size of margin is allowed past
  // each edge: x = 1059 is drawn though it starts beyond 960, x = 1061 is not.
  struct Case {
    const char* name;
    Point at;
    float zoom;
    bool drawn;
  } cases[] = {
      {"on screen", Point(400, 300), 1, true},
      {"overlapping the left edge", Point(-50, 300), 1, true},
      {"left by more than its width", Point(-101, 300), 1, false},
      {"left by its width at double zoom", Point(-150, 300), 2, true},
      {"below by more than its height", Point(400, -51), 1, false},
      {"right beyond one width", Point(960 + 101, 300), 1, false},
      {"right within one width", Point(960 + 99, 300), 1, true},
      {"above beyond one height", Point(400, 640 + 51), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scenery hangs on the scene, not on the farm layer, so this scale leaves the picture's
    // place alone and widens only the margin. The layer caps its scale at 1.60 by default: -150 is
    // past 100 but within 160.
    controller->getMainLayer()->setScale(c.zoom);
    CountingPicture* picture = addSection(c.at);
    // Visiting the scene directly makes one drawing pass, which allows exact counts.
    app.scene()->visit();
    EXPECT_EQ(picture->draws, c.drawn ? 1 : 0);
    // A section that comes back on screen is drawn again.
    picture->setPosition(Point(400, 300));
    app.scene()->visit();
    // The count carries on from the first pass, hence 2 or 1.
    EXPECT_EQ(picture->draws, c.drawn ? 2 : 1);
    scenery->removeAllChildrenWithCleanup(true);
  }
}

TEST_F(TKEnvironmentTest, AScreenSnapshotDrawsOnlyTheSectionsInView) {
  CountingPicture* inside = addSection(Point(200, 200));
  CountingPicture* outside = addSection(Point(-500, 200));
  EXPECT_FALSE(app.saveFrame("scenery.png").empty());
  // Saving a frame may take more than one pass, so only the hidden picture's count is exact.
  EXPECT_GE(inside->draws, 1);
  EXPECT_EQ(outside->draws, 0);
}

TEST_F(TKEnvironmentTest, TheSceneryIsReadFromItsDocument) {
  // Without a registered loader and a written document there is no instance, so this check must
  // come first.
  EXPECT_EQ(TKEnvironmentNode::getInstance(), nullptr);
  engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKEnvironmentNode",
                                                                TKEnvironmentNodeBuilderLoader::loader());
  testsupport::LayoutBuilder("TKEnvironmentNode").write(app.folder(), "TKEnvironment.ccbi");
  engine::Node* root = TKEnvironmentNode::getInstance();
  EXPECT_NE(dynamic_cast<TKEnvironmentNode*>(root), nullptr);
  // The library is a shared instance, so the loader would otherwise stay registered for later
  // tests.
  engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKEnvironmentNode");
}

}  // namespace
