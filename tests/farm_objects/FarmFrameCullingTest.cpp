// The farm layer's frame walks only the objects that may show: across pans, zooms, moves, new
// and removed objects, it draws exactly the objects their own culling draws, in drawing order.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FarmObjectsFixture.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"

namespace farmobjects {
namespace {

std::vector<TKUIObject*>* g_reached = nullptr;

// Records the object it belongs to when a frame reaches it.
class Probe : public engine::Node {
 public:
  explicit Probe(TKUIObject* owner) : owner_(owner) {}
  void visit() override {
    if (g_reached) g_reached->push_back(owner_);
  }

 private:
  TKUIObject* owner_;
};

class FarmFrameCullingTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    g_reached = &reached;
    window = engine::Director::getInstance()->getWinSize();
  }
  void TearDown() override {
    g_reached = nullptr;
    for (auto& object : objects) object->removeFromParentAndCleanup(true);
    objects.clear();
    FarmObjectsTest::TearDown();
  }

  // A decoration on the farm layer whose position is the world point at the current view.
  TKUIObject* add(const engine::Point& world) {
    const std::string cid = "d" + std::to_string(objects.size());
    KWRef<TKObject> model =
        KWRef<TKObject>::adopt(new TKDecoration(cid.c_str(), makeGridPoint(10, 20), kDecoration2x2, kObjectTypeDecoration));
    auto object = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    object->addChild(engine::RefPtr<Probe>::adopt(new Probe(object.get())).get());
    farmLayer->addChild(object.get());
    object->reOrder(farmLayer, kFarmDepthPlaced);
    object->setPosition(farmLayer->convertToNodeSpace(world));
    objects.push_back(object);
    return object.get();
  }

  // The objects the farm layer's frame draws, in the order drawn.
  std::vector<TKUIObject*> drawnByFrame() {
    reached.clear();
    farmLayer->visit();
    return reached;
  }
  // The objects each one's own culling draws, in the layer's drawing order.
  std::vector<TKUIObject*> drawnByOwnCulling() {
    std::vector<TKUIObject*> expected;
    for (engine::Ref* child : *farmLayer->getChildren()) {
      auto* object = dynamic_cast<TKUIObject*>(child);
      if (!object || std::find_if(objects.begin(), objects.end(), [&](auto& o) { return o.get() == object; }) == objects.end()) {
        continue;
      }
      reached.clear();
      object->visit();
      if (!reached.empty()) expected.push_back(object);
    }
    return expected;
  }
  void expectFrameMatchesOwnCulling(const std::string& why) {
    const std::vector<TKUIObject*> expected = drawnByOwnCulling();
    EXPECT_EQ(drawnByFrame(), expected) << why;
    // Neither all nor none: the view cuts through the objects.
    EXPECT_FALSE(expected.empty()) << why;
    EXPECT_LT(expected.size(), objects.size()) << why;
  }

  engine::Size window;
  std::vector<TKUIObject*> reached;
  std::vector<engine::RefPtr<TKUIObject>> objects;
};

TEST_F(FarmFrameCullingTest, TheFrameDrawsWhatEachObjectsCullingDrawsAsTheFarmChanges) {
  // Objects over three windows each way around the opening view, some sharing a spot.
  for (int i = 0; i < 120; ++i) {
    const float fx = static_cast<float>((i * 37) % 100) / 100.0f, fy = static_cast<float>((i * 61) % 100) / 100.0f;
    add(engine::Point((fx * 3 - 1) * window.width, (fy * 3 - 1) * window.height));
  }
  TKUIObject* tall = objects[7].get();
  const engine::Point start = farmLayer->getPosition();
  const float startScale = farmLayer->getScale();
  struct Step {
    const char* why;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the opening view", [] {}},
      {"panned right", [&] { farmLayer->setPosition(start + engine::Point(window.width * 0.7f, 0)); }},
      {"panned down and left", [&] { farmLayer->setPosition(start + engine::Point(-window.width * 0.4f, window.height * 0.6f)); }},
      {"zoomed out", [&] { farmLayer->setScale(farmLayer->minScale()); }},
      {"zoomed in", [&] { farmLayer->setScale(farmLayer->maxScale()); }},
      {"back at the start", [&] {
         farmLayer->setScale(startScale);
         farmLayer->setPosition(start);
       }},
      {"an object moved into view",
       [&] { objects[3]->setPosition(farmLayer->convertToNodeSpace(engine::Point(window.width / 2, window.height / 2))); }},
      {"an object moved far off", [&] { objects[3]->setPosition(farmLayer->convertToNodeSpace(engine::Point(-9 * window.width, 0))); }},
      {"a tall object below the window whose top shows",
       [&] {
         tall->setObjContentSize(engine::Size(40, window.height * 3));
         const float shownHeight = window.height * 3 * farmLayer->getScaleY();
         tall->setPosition(farmLayer->convertToNodeSpace(engine::Point(window.width / 3, -shownHeight / 2)));
         const std::vector<TKUIObject*> drawn = drawnByFrame();
         EXPECT_NE(std::find(drawn.begin(), drawn.end(), tall), drawn.end());
       }},
      {"a new object in view", [&] { add(engine::Point(window.width / 4, window.height / 4)); }},
      {"an object reordered over the others", [&] { farmLayer->reorderChild(objects[5].get(), kZOrderRaised); }},
      {"a drawn object removed",
       [&] {
         const std::vector<TKUIObject*> drawn = drawnByFrame();
         ASSERT_FALSE(drawn.empty());
         auto it = std::find_if(objects.begin(), objects.end(), [&](auto& o) { return o.get() == drawn.front(); });
         (*it)->removeFromParentAndCleanup(true);
         objects.erase(it);
       }},
  };
  for (const Step& step : steps) {
    step.change();
    expectFrameMatchesOwnCulling(step.why);
  }
}

TEST_F(FarmFrameCullingTest, ChildrenThatAreNotPlacedObjectsAreWalkedWhereverTheyAre) {
  for (int i = 0; i < 4; ++i) add(engine::Point(100.0f * i, 100));
  struct Counting : engine::Node {
    void visit() override { ++visits; }
    int visits = 0;
  };
  auto far = engine::RefPtr<Counting>::adopt(new Counting());
  far->setPosition(farmLayer->convertToNodeSpace(engine::Point(-20 * window.width, -20 * window.height)));
  farmLayer->addChild(far.get());
  farmLayer->visit();
  EXPECT_EQ(far->visits, 1);
  far->removeFromParentAndCleanup(true);
}

// An idle frame steps the actions of the objects it shows: an object off the view has its
// animation (on a part of it, as trees and makers have) waiting from the frame after it was last
// shown, the one in view runs on, and moving the other into view wakes it where it stood.
// Taken off the farm, an object's actions are its own again.
TEST_F(FarmFrameCullingTest, AnimationsWaitWhileTheirObjectIsOutOfView) {
  TKUIObject* shown = add(engine::Point(window.width / 2, window.height / 2));
  TKUIObject* hidden = add(engine::Point(-5 * window.width, window.height / 2));
  std::vector<engine::Node*> parts;
  for (TKUIObject* object : {shown, hidden}) {
    auto part = engine::RefPtr<engine::Node>::adopt(new engine::Node());
    object->addChild(part.get());
    part->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, engine::Point(100, 0))));
    parts.push_back(part.get());
  }
  app.step(5, 100);
  EXPECT_GT(parts[0]->getPositionX(), 30.0f);
  const float stood = parts[1]->getPositionX();
  EXPECT_LE(stood, 30.0f);  // at most the frames before the first one that leaves it out
  app.step(5, 100);
  EXPECT_FLOAT_EQ(parts[1]->getPositionX(), stood);

  const engine::Point away = hidden->getPosition();
  hidden->setPosition(farmLayer->convertToNodeSpace(engine::Point(window.width / 3, window.height / 2)));
  app.step(3, 100);
  EXPECT_GT(parts[1]->getPositionX(), stood);
  hidden->setPosition(away);
  app.step(3, 100);
  const float leftAt = parts[1]->getPositionX();
  app.step(3, 100);
  EXPECT_FLOAT_EQ(parts[1]->getPositionX(), leftAt);

  // Off the farm and back on another layer it runs wherever it is.
  engine::RefPtr<TKUIObject> keep = engine::RefPtr<TKUIObject>::retain(hidden);
  hidden->removeFromParentAndCleanup(false);
  auto other = engine::RefPtr<engine::Node>::adopt(new engine::Node());
  farmLayer->getParent()->addChild(other.get());
  other->addChild(hidden);
  app.step(3, 100);
  EXPECT_GT(parts[1]->getPositionX(), leftAt);
  hidden->removeFromParentAndCleanup(true);
  other->removeFromParentAndCleanup(true);
  objects.erase(std::find_if(objects.begin(), objects.end(), [&](auto& o) { return o.get() == hidden; }));
}

}  // namespace
}  // namespace farmobjects
