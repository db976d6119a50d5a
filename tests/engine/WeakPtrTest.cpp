// Weak handles to engine objects: null once the object goes (a node removed from its parent, an
// autoreleased object at the drain, inside its own destructor), copies, reassignment, interfaces.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Node.h"

using namespace engine;

namespace {

class WeakPtrTest : public EngineTest {};

TEST_F(WeakPtrTest, ChildRemovedFromItsParentReadsNull) {
  Scene* scene = runScene();
  Node* child = Node::create();
  scene->addChild(child);
  WeakPtr<Node> selected = child;
  WeakPtr<Node> copy = selected;
  WeakPtr<Ref> asBase = child;
  frame(16);
  EXPECT_EQ(selected.get(), child) << "the parent keeps it; the handle takes no reference";
  EXPECT_EQ(child->getReferenceCount(), 1u);

  scene->removeChild(child, true);
  EXPECT_EQ(selected.get(), nullptr);
  EXPECT_FALSE(copy);
  EXPECT_EQ(asBase.get(), nullptr);
}

TEST_F(WeakPtrTest, AutoreleasedObjectReadsNullAfterTheDrain) {
  WeakPtr<Node> handle = Node::create();
  EXPECT_NE(handle.get(), nullptr);
  frame(16);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(WeakPtrTest, ReassignmentMovesAndReset) {
  RefPtr<Node> kept = RefPtr<Node>::adopt(new Node());
  WeakPtr<Node> handle;
  EXPECT_EQ(handle.get(), nullptr);
  {
    RefPtr<Node> brief = RefPtr<Node>::adopt(new Node());
    handle = brief.get();
  }
  EXPECT_EQ(handle.get(), nullptr);
  handle = kept.get();
  WeakPtr<Node> moved = std::move(handle);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(moved.get(), kept.get());
  moved.reset();
  EXPECT_EQ(moved.get(), nullptr);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
}

struct Listener {
  virtual ~Listener() = default;
  virtual int heard() const = 0;
};
struct ListeningNode : Node, Listener {
  int heard() const override { return 3; }
};

TEST_F(WeakPtrTest, WatchesAnInterfaceItsObjectImplements) {
  auto* node = new ListeningNode();
  WeakPtr<Listener> delegate = static_cast<Listener*>(node);
  EXPECT_EQ(delegate->heard(), 3);
  node->release();
  EXPECT_EQ(delegate.get(), nullptr);
}

// A delegate that is no engine object (a plain class, a test double): the handle cannot watch it,
// so it holds it as a plain pointer until its owner withdraws it, and never throws.
struct PlainListener : Listener {
  int heard() const override { return 5; }
};

TEST_F(WeakPtrTest, AnInterfaceImplementedByNoEngineObjectIsHeldAsItIs) {
  PlainListener plain;
  WeakPtr<Listener> delegate;
  EXPECT_NO_THROW(delegate = static_cast<Listener*>(&plain));
  ASSERT_EQ(delegate.get(), &plain);
  EXPECT_EQ(delegate->heard(), 5);
  EXPECT_FALSE(delegate.isWatched());
  WeakPtr<Listener> copy = delegate;
  EXPECT_EQ(copy.get(), &plain);
  delegate.reset();
  EXPECT_EQ(delegate.get(), nullptr);
  EXPECT_EQ(copy.get(), &plain);

  auto* node = new ListeningNode();
  WeakPtr<Listener> watched = static_cast<Listener*>(node);
  EXPECT_TRUE(watched.isWatched());
  node->release();
  EXPECT_EQ(watched.get(), nullptr);
}

// The destructor of a watched node asks its watcher: the handle already reads null.
struct Watched;
struct Watcher {
  WeakPtr<Watched> watched;
  bool sawNodeInDestructor = true;
};
struct Watched : Node {
  Watcher* watcher = nullptr;
  ~Watched() override { watcher->sawNodeInDestructor = watcher->watched.get() != nullptr; }
};

TEST_F(WeakPtrTest, ReadsNullInsideTheObjectsOwnDestructor) {
  Watcher watcher;
  auto* watched = new Watched();
  watched->watcher = &watcher;
  watcher.watched = watched;
  watched->release();
  EXPECT_FALSE(watcher.sawNodeInDestructor);
}

}  // namespace
