// The animal node's two routes: frames from the loaded sheets with each kind's delays and
// follow-on frames (the hen's rest after "4"), and the layout document without sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "platform/engine/Scene.h"
#include "Classes/Farm/TKAnimalAnimationUI.h"
#include "Classes/Loader/TKGameLoader.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace {

// Plays the animal node's states under a stepped clock and checks which frames appear and when. A
// test that wants the frame route first loads the kind's sheet and records its key, then makes the
// node with the same key; without that step the node reads its layout document. The watch helper
// samples the frame sprite every millisecond and returns the changes with their times, which the
// tests compare with expected names and delays.
constexpr const char* kFolder = "FarmObjects/animal/";

class AnimalFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The custom classes are registered before make() can ask for a layout document.
    TKCustomClassLoader::loadAllCCBCustomClasses();
    app.runScene();
  }
  void TearDown() override {
    // The node is let go while the app it was shown in still exists, and before the loader that
    // recorded its key is purged.
    node.reset();
    TKGameLoader::purgeSharedInstance();
  }

  // Loads the kind's sheet from the resources and records its key as animated.
  void loadSheet(int kind) {
    const std::string key = "1_4_" + std::to_string(kind);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFolder + key + ".plist");
    TKGameLoader::sharedTKGameLoader()->recordAnimation(key);
  }
  // Keeps only the latest node: a second call replaces the held reference, but the earlier node
  // stays in the scene until it is removed, so loops over several cases remove theirs at the end
  // of each round.
  TKAnimalAnimationUI* make(int kind) {
    const std::string key = "1_4_" + std::to_string(kind);
    node = engine::RefPtr<TKAnimalAnimationUI>::retain(TKAnimalAnimationUI::getInstance(
        static_cast<tk_kAnimalType>(kind), std::string(kFolder) + "1.ccbi", kFolder, key));
    app.scene()->addChild(node.get());
    return node.get();
  }

  struct Shown {
    // Seconds since watch() began, not since the app started.
    double at;
    std::string frame;
  };
  // Steps in 1 ms frames and lists each change of the frame sprite's picture among the names.
  std::vector<Shown> watch(double seconds, const std::vector<std::string>& names) {
    std::vector<Shown> changes;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::string last;
    // The bound is inclusive and the look comes before the step, so 0.8 s gives 801 looks and the
    // first one catches a frame that is already showing at 0.
    for (int ms = 0; ms <= seconds * 1000; ++ms) {
      std::string now;
      for (const std::string& n : names) {
        engine::SpriteFrame* f = cache->spriteFrameByName(n);
        // A name that is not in the cache yields null and is passed over, so the list may include
        // a frame that was taken out of the sheet.
        if (f && node->getFrameSprite()->isFrameDisplayed(f)) now = n;
      }
      // Only changes are listed. A picture outside the names makes "now" empty, which adds no
      // entry but does reset "last", so the same frame coming back afterwards is listed again.
      if (now != last && !now.empty()) changes.push_back({ms / 1000.0, now});
      last = now;
      app.step(1, 1);
    }
    return changes;
  }
  static std::vector<std::string> framesOf(int kind, std::vector<int> prefixes, int count) {
    std::vector<std::string> names;
    for (int p : prefixes)
      for (int i = 1; i <= count; ++i) names.push_back(frame(kind, p, i));
    return names;
  }
  // For example, kind 1, prefix 4 and picture 2 give "1_4_1_4_2.png".
  static std::string frame(int kind, int prefix, int i) {
    return "1_4_" + std::to_string(kind) + "_" + std::to_string(prefix) + "_" + std::to_string(i) + ".png";
  }

  testsupport::HeadlessApp app;
  engine::RefPtr<TKAnimalAnimationUI> node;
};

TEST_F(AnimalFramesTest, TheHenPlaysItsHungryFramesThenRestsInALoopWithPauses) {
  struct Case {
    const char* missing;  // a frame taken out of the sheet, or none
    std::vector<std::string> opening;
  };
  // State "4" runs through prefix 4, then 6, then loops on 5. In the second case picture 2 of the
  // first run is gone, and the sequence has to close the gap by going from 1 straight to 3.
  const Case cases[] = {
      {nullptr, {frame(1, 4, 1), frame(1, 4, 2), frame(1, 4, 3), frame(1, 6, 1), frame(1, 6, 2), frame(1, 6, 3),
                 frame(1, 5, 1), frame(1, 5, 2), frame(1, 5, 3), frame(1, 5, 1)}},
      {"1_4_1_4_2.png", {frame(1, 4, 1), frame(1, 4, 3), frame(1, 6, 1)}},
  };
  for (const Case& c : cases) {
    loadSheet(1);
    // The frame is removed after loading the sheet and before the node is made, so the animation
    // is built without it.
    if (c.missing) engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(c.missing);
    TKAnimalAnimationUI* hen = make(kAnimalTypeChicken);
    ASSERT_NE(hen->getFrameSprite(), nullptr);
    hen->changeState("4");
    // One round of the rest takes 0.05 + 0.05 + 1.55 = 1.65 s. Two rounds need 3.3 s, which leaves
    // 0.3 s of the 3.6 s for the six frames before them.
    std::vector<Shown> shown = watch(3.6, framesOf(1, {4, 5, 6}, 3));
    ASSERT_GE(shown.size(), c.opening.size());
    for (size_t i = 0; i < c.opening.size(); ++i) EXPECT_EQ(shown[i].frame, c.opening[i]) << i;
    if (c.missing) {
      for (const Shown& s : shown) EXPECT_NE(s.frame, c.missing);
      // The indices used below count on three pictures in each run, so the shortened case stops
      // here.
      node->removeFromParentAndCleanup(true);
      continue;
    }
    // The rest loop: its last frame is held 0.05 s, then 1.5 s pass before it starts again.
    EXPECT_NEAR(shown[9].at - shown[8].at, 1.55, 0.01);
    EXPECT_NEAR(shown[7].at - shown[6].at, 0.05, 0.003);
    // Entries 0 to 5 are the two opening runs, and the rest starts at 6, 9 and 12; index 12 needs
    // at least 13 entries.
    ASSERT_GE(shown.size(), 13u);
    EXPECT_EQ(shown[12].frame, frame(1, 5, 1));
    EXPECT_NEAR(shown[12].at - shown[11].at, 1.55, 0.01);
    node->removeFromParentAndCleanup(true);
  }
}

TEST_F(AnimalFramesTest, EachKindPlaysItsStateAtItsOwnPaceAndJoinsItsFollowOnFrames) {
  struct Case {
    int kind;
    const char* state;
    double ownDelay;
    int next;  // follow-on prefix, or 0
    double nextDelay;
  };
  // A row such as {2, "4", 0.0333, 5, 0.1} means that kind 2 in state "4" shows its three prefix 4
  // pictures 0.0333 s apart, then the three of prefix 5 at 0.1 s. A zero follow-on means that the
  // state loops on its own pictures alone.
  const Case cases[] = {
      {1, "2", 0.0196, 0, 0}, {2, "4", 0.0333, 5, 0.1},     {3, "1", 0.06, 6, 0.0467},
      {4, "1", 0.0267, 5, 0.0367}, {4, "4", 0.06, 7, 0.0267}, {5, "3", 0.0733, 0, 0},
  };
  for (const Case& c : cases) {
    loadSheet(c.kind);
    TKAnimalAnimationUI* animal = make(c.kind);
    animal->changeState(c.state);
    // The state's digit is also the prefix of its own frames: "4" becomes 4.
    const int own = c.state[0] - '0';
    std::vector<int> prefixes{own};
    if (c.next) prefixes.push_back(c.next);
    // The seventh entry comes after six delays. The slowest row, kind 5, needs 6 x 0.0733 = 0.44
    // s, so 0.8 s is enough for each row.
    std::vector<Shown> shown = watch(0.8, framesOf(c.kind, prefixes, 3));
    ASSERT_GE(shown.size(), 7u) << c.kind << c.state;
    EXPECT_EQ(shown[0].frame, frame(c.kind, own, 1));
    // Samples are 1 ms apart, so a delay of 0.0196 s cannot be read exactly; the tolerance of 2.5
    // ms allows for that.
    EXPECT_NEAR(shown[1].at - shown[0].at, c.ownDelay, 0.0025) << c.kind << c.state;
    // Entry 3 is the first after the three own pictures: either the follow-on run begins or the
    // own run starts over.
    const std::string afterOwn = c.next ? frame(c.kind, c.next, 1) : frame(c.kind, own, 1);
    EXPECT_EQ(shown[3].frame, afterOwn) << c.kind << c.state;
    if (c.next) {
      EXPECT_NEAR(shown[4].at - shown[3].at, c.nextDelay, 0.0025) << c.kind << c.state;
    }
    // Looped: the own frames come round again.
    EXPECT_EQ(shown[c.next ? 6 : 3].frame, frame(c.kind, own, 1)) << c.kind << c.state;
    node->removeFromParentAndCleanup(true);
  }
}

TEST_F(AnimalFramesTest, TheFifthKindUsesTwentyNineFrames) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("userDefaultDP.png");
  ASSERT_NE(texture, nullptr);
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) {
    names.push_back(frame(5, 2, i));
    // The thirty frames share one texture, so the rectangle at x = i is what makes each of them
    // different.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(i, 0, 1, 1)), names.back());
  }
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(kFolder) + "1_4_5.plist");
  TKGameLoader::sharedTKGameLoader()->recordAnimation("1_4_5");
  make(5)->changeState("2");
  std::vector<Shown> shown = watch(1.2, names);
  bool sawLast = false;
  for (const Shown& s : shown) {
    // Index 29 is picture 30. It is in the cache, so its absence has to come from the node's own
    // limit, while picture 29 at index 28 must be seen.
    EXPECT_NE(s.frame, names[29]);
    sawLast = sawLast || s.frame == names[28];
  }
  EXPECT_TRUE(sawLast);
}

TEST_F(AnimalFramesTest, AKindWithoutSheetsReadsItsDocumentScaledUp) {
  // No sheet was loaded and no key recorded, which sends the node to its document: it has no frame
  // sprite but does have an animation manager.
  TKAnimalAnimationUI* cow = make(kAnimalTypeCow);
  EXPECT_EQ(cow->getFrameSprite(), nullptr);
  EXPECT_FLOAT_EQ(cow->getScale(), 1.25f);
  EXPECT_EQ(cow->getAnimalType(), kAnimalTypeCow);
  EXPECT_EQ(cow->getPath(), kFolder);
  EXPECT_EQ(cow->getStoreKey(), "1_4_2");
  engine::LayoutAnimationManager* manager = cow->getAnimationManager();
  ASSERT_NE(manager, nullptr);
  for (const char* state : {"1", "2", "3", "4"}) {
    cow->changeState(state);
    // The document's sequences carry the state strings as their names.
    EXPECT_STREQ(manager->getRunningSequenceName(), state);
  }
}

TEST_F(AnimalFramesTest, SheetsStartOnTheFirstFrameOfStateOne) {
  loadSheet(3);
  TKAnimalAnimationUI* pig = make(kAnimalTypePig);
  engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->spriteFrameByName("1_4_3_1_1.png");
  ASSERT_NE(first, nullptr);
  // Checked before any state change or step, so the first picture has to be set while the node is
  // being made.
  EXPECT_TRUE(pig->getFrameSprite()->isFrameDisplayed(first));
  // The reverse of the document route: a node with frames has no layout animation manager.
  EXPECT_EQ(pig->getAnimationManager(), nullptr);
}

}  // namespace
