// The test harness itself: frame-size scaling of input, time, finding, dumping, records and
// teardown between apps.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/HeadlessApp.h"
#include "tests/support/LayoutBuilder.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeLoader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/os/os.h"

using engine::Point;
using engine::Size;
using testsupport::HeadlessApp;

namespace {

// Each test builds its own HeadlessApp, drives the engine through it and checks what the engine
// did: the touches a layer received, the clock and frame count, the nodes in the scene, recorded
// audio and log lines, a zoomed view. Where nodes are needed, runScene comes first and they are
// added to the scene it returns. TouchRecorder is the probe of the input test: it keeps touch
// positions and counts moves and back presses, so they can be compared with the design points that
// were sent.
class TouchRecorder : public engine::Layer {
 public:
  static TouchRecorder* create() { return engine::createAutoreleased<TouchRecorder>(); }
  void registerWithTouchDispatcher() override {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
  }
  bool ccTouchBegan(engine::Touch* t, engine::Event*) override {
    began_.push_back(t->getLocation());
    return true;
  }
  void ccTouchMoved(engine::Touch*, engine::Event*) override { ++moves_; }
  void ccTouchEnded(engine::Touch* t, engine::Event*) override { ended_.push_back(t->getLocation()); }
  void keyBackClicked() override { ++backs_; }
  std::vector<Point> began_, ended_;
  int moves_ = 0, backs_ = 0;
};


// The same gestures run on a frame equal to the design size, one larger and one smaller. The last
// two are also wider in shape (1.78 and 1.67 against 1.5), so a plain scale by width or height
// alone would not do for both axes.
TEST(HeadlessAppTest, InputAtDesignPointsAcrossFrameSizes) {
  for (Size frame : {Size(960, 640), Size(1920, 1080), Size(800, 480)}) {
    SCOPED_TRACE(frame.width);
    HeadlessApp app(frame);
    EXPECT_EQ(app.director()->getWinSize(), Size(960, 640));
    engine::Scene* scene = app.runScene();  // a frame: made before it, the layer would be gone
    TouchRecorder* layer = TouchRecorder::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    app.tap(Point(100, 200));
    ASSERT_EQ(layer->began_.size(), 1u);
    EXPECT_NEAR(layer->began_[0].x, 100, 0.5);
    EXPECT_NEAR(layer->began_[0].y, 200, 0.5);
    app.drag(Point(10, 10), Point(60, 10), 5);
    // The tap adds no move, so the five steps of the drag are the whole count. Its end is already
    // in ended_, which is why the next check takes the last entry.
    EXPECT_EQ(layer->moves_, 5);
    EXPECT_NEAR(layer->ended_.back().x, 60, 0.5);
    app.back();
    EXPECT_EQ(layer->backs_, 1);
  }
}

TEST(HeadlessAppTest, AdvanceSecondsMovesTheManualClockExactly) {
  HeadlessApp app;
  app.runScene();
  // Both counters are compared as differences because runScene has already stepped. 62 full frames
  // reach 992 ms; a 63rd full one would end at 1008, so the last must be cut short.
  unsigned frames = app.director()->getTotalFrames();
  int64_t before = os::monotonicMillis();
  app.advanceSeconds(1.0);
  EXPECT_EQ(os::monotonicMillis() - before, 1000);
  EXPECT_EQ(app.director()->getTotalFrames() - frames, 63u);  // 62 frames of 16 ms and one of 8
}

TEST(HeadlessAppTest, FindsByTagMemberAndTypeAndDumps) {
  HeadlessApp app;
  // Each property goes to the member named just before it: the dump below shows tag 7 on title_
  // and the hidden mark on box_.
  testsupport::LayoutBuilder("Layer")
      .member("title_", "LabelTTF")
      .property("tag", "7")
      .member("box_", "Sprite")
      .property("visible", "false")
      .write(app.folder(), "Dump.ccbi");
  engine::Scene* scene = app.runScene();
  engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  engine::Node* root = reader->readNodeGraphFromFile("Dump.ccbi");
  ASSERT_NE(root, nullptr);
  scene->addChild(root);
  EXPECT_NE(dynamic_cast<engine::LabelTTF*>(app.findByTag(7)), nullptr);
  EXPECT_EQ(app.findByMember("title_"), app.findByTag(7));
  EXPECT_EQ(app.findByMember("nobody"), nullptr);
  EXPECT_EQ(app.findAll<engine::LabelTTF>().size(), 1u);
  EXPECT_EQ(app.find<engine::Layer>(), root);
  std::string dump = app.dump();
  EXPECT_NE(dump.find("Scene tag=-1"), std::string::npos) << dump;
  // Depth shows as two spaces a level. The newlines at both ends pin the whole line, so a stray
  // member name or hidden mark on the layer would fail here.
  EXPECT_NE(dump.find("\n  Layer tag=-1 pos=(0,0) size=(960x640)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    LabelTTF [title_] tag=7"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Sprite [box_] tag=-1 pos=(0,0) size=(0x0) hidden"), std::string::npos) << dump;
}

TEST(HeadlessAppTest, RecordsAudioAndLogAndTearsDown) {
  std::string folder;
  {
    // The inner braces end this app before the next is built; the folder path is copied out
    // because it is checked afterwards.
    HeadlessApp app;
    folder = app.folder();
    std::ofstream(folder + "probe.txt") << "x";
    engine::AudioEngine::getInstance()->playEffect("tap.ogg");
    engine::log("hello %d", 5);
    ASSERT_EQ(app.audioCalls().size(), 1u);
    EXPECT_EQ(app.audioCalls()[0].path, "tap.ogg");
    EXPECT_TRUE(app.logContains("hello 5"));
    // The loader library is reached through a singleton, so this entry would still be found by the
    // next app if teardown did not drop it.
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("Leftover", engine::NodeLoader::loader());
  }
  EXPECT_FALSE(std::ifstream(folder + "probe.txt").good());
  HeadlessApp next;
  EXPECT_NE(next.folder(), folder);
  EXPECT_TRUE(next.audioCalls().empty());
  EXPECT_FALSE(next.logContains("hello 5"));
  EXPECT_EQ(engine::NodeLoaderLibrary::getInstance()->getNodeLoader("Leftover"), nullptr);
}

TEST(HeadlessAppTest, PinchZoomsAScrollView) {
  HeadlessApp app;
  engine::Scene* scene = app.runScene();
  engine::ScrollView* view = engine::ScrollView::create(Size(400, 400));
  view->setContainerSize(Size(800, 800));
  view->setMinScale(0.5f);
  view->setMaxScale(2.0f);
  scene->addChild(view);
  app.step();
  // The fingers spread from 100 to 200 apart, a factor of 2, which just reaches the maximum scale
  // set above.
  app.pinch(Point(200, 200), 100, 200, 4);
  EXPECT_NEAR(view->getZoomScale(), 2.0f, 0.01);
}

}  // namespace
