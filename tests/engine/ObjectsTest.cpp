// Reference counting, the autorelease pool and the engine containers.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Array.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Node.h"
#include "platform/engine/Plist.h"
#include "platform/engine/String.h"

using namespace engine;

namespace {

// Follows the lifetime of reference counted objects through the autorelease pool, RefPtr and the
// containers, then checks the dictionary and plist reading built on them. A Probe sets a caller's
// flag in its destructor, so a test can see the moment the last reference goes; the flag must
// outlive the Probe. The pool is drained by running a frame through the fixture.
struct Probe : Ref {
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { *destroyed_ = true; }
  bool* destroyed_;
};

class ObjectsTest : public EngineTest {};

// Made by a timer early in the frame: still alive when the scene is visited, gone after the drain.
struct Maker : Node {
  bool* destroyed = nullptr;
  bool aliveAtVisit = false;
  // Until the Probe exists the destroyed flag is false as well, which would pass for alive, so
  // visit() looks at the flag only once this is set.
  bool made = false;
  void tick(float) {
    (new Probe(destroyed))->autorelease();
    made = true;
    // One run is enough: a later Probe would share the same flag and blur the second half of the
    // test.
    unschedule(ENGINE_SCHEDULE_SEL(Maker::tick));
  }
  void visit() override {
    // Visiting comes after the timers and before the pool is drained, so this samples the Probe
    // between its making and its end.
    if (made) aliveAtVisit = !*destroyed;
    Node::visit();
  }
};

TEST_F(ObjectsTest, AutoreleasedObjectLivesUntilTheEndOfTheFrame) {
  Scene* scene = runScene();
  bool destroyed = false;
  Maker* maker = new Maker();
  maker->destroyed = &destroyed;
  scene->addChild(maker);
  // The scene's reference keeps the maker alive, so the raw pointer stays good below.
  maker->release();
  maker->schedule(ENGINE_SCHEDULE_SEL(Maker::tick));
  frame(16);
  EXPECT_TRUE(maker->aliveAtVisit);
  EXPECT_TRUE(destroyed);

  // The flag is used again, this time for an object made between frames; it too lasts until the
  // end of the next frame.
  destroyed = false;
  Probe* p = new Probe(&destroyed);
  p->autorelease();
  EXPECT_TRUE(AutoreleasePool::getInstance()->contains(p));
  EXPECT_FALSE(destroyed);
  frame(16);
  EXPECT_TRUE(destroyed);
}

TEST_F(ObjectsTest, RetainedObjectSurvivesTheDrain) {
  bool destroyed = false;
  Probe* p = new Probe(&destroyed);
  p->autorelease();
  // Two references now: the drain gives up the pool's and leaves one, which the release below
  // ends.
  p->retain();
  frame(16);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(p->getReferenceCount(), 1u);
  p->release();
  EXPECT_TRUE(destroyed);
}

TEST_F(ObjectsTest, RefPtrReleasesOnEveryPath) {
  bool destroyed = false;
  {
    // adopt takes over the reference that new created without adding one. The copy adds the
    // second, and leaving the block drops both.
    RefPtr<Probe> held = RefPtr<Probe>::adopt(new Probe(&destroyed));
    RefPtr<Probe> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
  }
  EXPECT_TRUE(destroyed);
}

#if FARM_CHECKED_REFCOUNT
TEST(ObjectsDeathTest, ReleasingThePoolsReferenceAborts) {
  // In this style the child process starts the test program afresh and runs just this test, which
  // suits a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The single reference passes to the pool with autorelease, so the release takes away one that
  // the pool still counts on.
  EXPECT_DEATH(
      {
        Ref* r = new Node();
        r->autorelease();
        r->release();
      },
      "");
}
#endif

TEST_F(ObjectsTest, ArrayRetainsAndReleasesItsObjects) {
  bool destroyed = false;
  Probe* p = new Probe(&destroyed);
  Array* a = Array::create();
  a->addObject(p);
  // From here the array holds the last reference, so removing the object from it destroys the
  // object.
  p->release();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(a->indexOfObject(p), 0u);
  a->insertObject(String::create("x"), 0);
  EXPECT_EQ(a->indexOfObject(p), 1u);
  // An index past the end yields null rather than a read out of bounds.
  EXPECT_EQ(a->objectAtIndex(7), nullptr);
  a->removeObject(p);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(a->count(), 1u);
}

TEST_F(ObjectsTest, DictionaryKeepsOneKeyKindAndInsertionOrder) {
  Dictionary* d = Dictionary::create();
  d->setObject(String::create("b"), "2");
  d->setObject(String::create("a"), "1");
  d->setObject(String::create("c"), "2");  // replaces
  ASSERT_EQ(d->count(), 2u);
  EXPECT_EQ(d->valueForKey("2")->str(), "c");
  // A missing key gives an empty String object, not null, so the result can be used without a
  // check.
  EXPECT_EQ(d->valueForKey("missing")->str(), "");
  Array* keys = d->allKeys();
  // Replacing the value of "2" kept its place ahead of "1"; the keys are not sorted.
  EXPECT_EQ(static_cast<String*>(keys->objectAtIndex(0))->str(), "2");
  // The first key stored fixes the kind. The intptr_t type selects the integer overload, and the
  // count stays at 2.
  d->setObject(String::create("int"), intptr_t{5});  // wrong kind: refused
  EXPECT_EQ(d->count(), 2u);

  Dictionary* byInt = Dictionary::create();
  byInt->setObject(PointObject::create(Point(1, 2)), intptr_t{3});
  auto* p = dynamic_cast<PointObject*>(byInt->objectForKey(intptr_t{3}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getPoint(), Point(1, 2));
  byInt->removeObjectForKey(intptr_t{3});
  EXPECT_EQ(byInt->count(), 0u);
}

TEST_F(ObjectsTest, PlistReadsNestedValues) {
  const char* xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
    <key>name</key><string>farm</string><key>count</key><integer>3</integer>
    <key>on</key><true/><key>list</key><array><real>1.5</real><dict><key>k</key><string>v</string></dict></array>
  </dict></plist>)";
  // The reader returns a reference the caller owns, so it is adopted and not retained again.
  RefPtr<Dictionary> d = RefPtr<Dictionary>::adopt(plist::readDictionaryText(xml));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->valueForKey("name")->str(), "farm");
  // Numbers and booleans are stored as String objects and converted when asked for.
  EXPECT_EQ(d->valueForKey("count")->intValue(), 3);
  EXPECT_TRUE(d->valueForKey("on")->boolValue());
  auto* list = dynamic_cast<Array*>(d->objectForKey(std::string("list")));
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(static_cast<String*>(list->objectAtIndex(0))->floatValue(), 1.5f);
  EXPECT_EQ(static_cast<Dictionary*>(list->objectAtIndex(1))->valueForKey("k")->str(), "v");
  EXPECT_EQ(plist::readDictionaryText("not xml"), nullptr);
}

TEST_F(ObjectsTest, PlistNestedTooDeepIsRefusedNotOverflowed) {
  // Opens and closes the given number of arrays under key a, then adds key b, so finding b proves
  // that reading went on properly after the nest.
  auto nested = [](int depth) {
    std::string xml = "<plist><dict><key>a</key>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "<key>b</key><string>x</string></dict></plist>";
  };
  RefPtr<Dictionary> fine = RefPtr<Dictionary>::adopt(plist::readDictionaryText(nested(100)));
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->valueForKey("b")->str(), "x");
  // Here 200000 levels make three million characters of tags; a reader that recursed without a
  // limit would use up the stack. The result is null, so there is nothing to release.
  EXPECT_EQ(plist::readDictionaryText(nested(200000)), nullptr);
  EXPECT_TRUE(os::testing::logContains("nested deeper than"));
}

}  // namespace
