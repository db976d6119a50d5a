// Laid-out members bind themselves by name: kind checked, only for their own object, the first
// declared of a name winning, a base's and a derived class's members in one list.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {

// The members here are declared two ways: one binds under its own identifier, the other under a
// string given beside it. Being both a Node and a KWLayoutMembers, a view can be the target of
// onAssignCCBMemberVariable as well as the object asked to bind. The tests push nodes through that
// call, read the members back and watch reference counts: the makers return a node with one
// reference, so a second one is the member's.
class BaseView : public engine::Node, public KWLayoutMembers {
 public:
  KW_LAYOUT_MEMBER(engine::LabelTTF, title_);
  // The name a layout has to use is iconSprite; the identifier icon binds nothing, as the first
  // test's fourth case shows.
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, icon, "iconSprite");
  engine::RefPtr<engine::Sprite> unbound;  // set by code only
};

class DerivedView : public BaseView {
 public:
  KW_LAYOUT_MEMBER(engine::Sprite, picture_);
  // Takes any Node, so it would accept what the base's label member refuses. A lookup that went on
  // past the base's entry would therefore show up here.
  KW_LAYOUT_MEMBER_NAMED(engine::Node, anyTitle, "title_");  // shadowed by the base's title_
};

using NodeRef = engine::RefPtr<engine::Node>;

NodeRef makeLabel() {
  auto* label = new engine::LabelTTF();
  label->init();
  // Adopting takes over the reference that new created without adding one, so the count stays at
  // 1.
  return NodeRef::adopt(label);
}
NodeRef makeSprite() {
  // The retain has to come before the pool is cleared: create() leaves its reference to the pool,
  // and clearing first would destroy the sprite.
  NodeRef sprite = NodeRef::retain(engine::Sprite::create());
  engine::AutoreleasePool::getInstance()->clear();  // the node's only reference is then the test's
  return sprite;
}
NodeRef makeNode() { return NodeRef::adopt(new engine::Node()); }

class LayoutMembersTest : public ::testing::Test {
 protected:
  void SetUp() override { os::testing::captureLog(); }
  // The view is a fixture member and is destroyed after this runs, when the log capture has
  // already been reset.
  void TearDown() override {
    engine::AutoreleasePool::getInstance()->clear();
    os::testing::reset();
  }
  // Matches the fixed part of the message, so mismatches count whatever member they name. It
  // depends on the capture started in SetUp.
  static int kindAssertions() {
    int count = 0;
    for (const os::LogLine& line : os::testing::logLines()) {
      if (line.text.find("is not of the expected kind") != std::string::npos) ++count;
    }
    return count;
  }
  engine::RefPtr<DerivedView> view = engine::RefPtr<DerivedView>::adopt(new DerivedView());
};

TEST_F(LayoutMembersTest, BindsTheMemberOfTheNameWhenTheKindFits) {
  // One row for each name asked. held reads the member that should, or should not, have been
  // filled; the lambdas capture nothing, which lets them convert to plain function pointers.
  struct Case {
    const char* name;
    NodeRef (*make)();
    bool taken;
    engine::Node* (*held)(DerivedView&);
  };
  const Case cases[] = {
      {"title_", makeLabel, true, [](DerivedView& v) -> engine::Node* { return v.title_.get(); }},
      {"iconSprite", makeSprite, true, [](DerivedView& v) -> engine::Node* { return v.icon.get(); }},
      {"picture_", makeSprite, true, [](DerivedView& v) -> engine::Node* { return v.picture_.get(); }},
      {"icon", makeSprite, false, [](DerivedView& v) -> engine::Node* { return v.icon.get(); }},
      {"unbound", makeSprite, false, [](DerivedView& v) -> engine::Node* { return v.unbound.get(); }},
      {"missing", makeSprite, false, [](DerivedView&) -> engine::Node* { return nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new view for each case starts with empty members, and replacing the old one lets go of the
    // node it held.
    view = engine::RefPtr<DerivedView>::adopt(new DerivedView());
    NodeRef node = c.make();
    EXPECT_EQ(view->onAssignCCBMemberVariable(view.get(), c.name, node.get()), c.taken);
    EXPECT_EQ(c.held(*view), c.taken ? node.get() : nullptr);
    // Two references are the local one and the member's; a refused node keeps just the local one.
    EXPECT_EQ(node->getReferenceCount(), c.taken ? 2u : 1u);
  }
  // A null name is refused like an unknown one. The temporary node lives until the end of the full
  // expression, so the pointer is valid during the call.
  EXPECT_FALSE(view->onAssignCCBMemberVariable(view.get(), nullptr, makeNode().get()));
  // An unknown name is no mismatch of kind: the refusals above must log nothing.
  EXPECT_EQ(kindAssertions(), 0);
}

TEST_F(LayoutMembersTest, ANodeOfAnotherKindEmptiesTheMemberWithOneAssertion) {
  NodeRef label = makeLabel(), plain = makeNode();
  // Fills the member first, so that the next call has something to empty: the label's count goes
  // from 1 to 2 here and back to 1 there, while the plain node is never retained.
  view->onAssignCCBMemberVariable(view.get(), "title_", label.get());
  EXPECT_FALSE(view->onAssignCCBMemberVariable(view.get(), "title_", plain.get()));
  EXPECT_EQ(view->title_.get(), nullptr);
  EXPECT_EQ(label->getReferenceCount(), 1u);
  EXPECT_EQ(plain->getReferenceCount(), 1u);
  EXPECT_EQ(kindAssertions(), 1);
  EXPECT_TRUE(os::testing::logContains("layout member title_ is not of the expected kind"));
  EXPECT_TRUE(os::testing::logContains("LayoutMembersTest.cpp")) << "names where the member is declared";
}

TEST_F(LayoutMembersTest, TheNodeAlreadyHeldChangesNothing) {
  NodeRef first = makeSprite(), second = makeSprite();
  EXPECT_TRUE(view->onAssignCCBMemberVariable(view.get(), "picture_", first.get()));
  // Binding the same node again still answers true, but the count must stay at 2; a retain without
  // its matching release would make it 3.
  EXPECT_TRUE(view->onAssignCCBMemberVariable(view.get(), "picture_", first.get()));
  EXPECT_EQ(first->getReferenceCount(), 2u);
  // Replacing moves the member's reference: the first node falls from 2 to 1 and the second rises
  // from 1 to 2.
  EXPECT_TRUE(view->onAssignCCBMemberVariable(view.get(), "picture_", second.get()));
  EXPECT_EQ(first->getReferenceCount(), 1u);
  EXPECT_EQ(second->getReferenceCount(), 2u);
  // This was the view's one reference, so the view is destroyed and its member releases the node.
  view.reset();
  EXPECT_EQ(second->getReferenceCount(), 1u) << "the member lets go with its view";
}

TEST_F(LayoutMembersTest, TakesOnlyNodesAddressedToThisObject) {
  // This view has the same member names, so a refusal can come from nothing but the comparison of
  // the target with the object asked.
  engine::RefPtr<DerivedView> other = engine::RefPtr<DerivedView>::adopt(new DerivedView());
  NodeRef label = makeLabel();
  EXPECT_FALSE(view->onAssignCCBMemberVariable(other.get(), "title_", label.get()));
  EXPECT_FALSE(view->onAssignCCBMemberVariable(nullptr, "title_", label.get()));
  EXPECT_EQ(view->title_.get(), nullptr);
  EXPECT_EQ(other->title_.get(), nullptr);
  // The same object seen through its Ref base must still be recognised as the target.
  engine::Ref* self = static_cast<engine::Node*>(view.get());
  EXPECT_TRUE(view->onAssignCCBMemberVariable(self, "title_", label.get()));
  EXPECT_EQ(view->title_.get(), label.get());
}

// Both classes bind the name title_. A base's members are constructed before those of the derived
// class, which puts the label member first in the shared list.
TEST_F(LayoutMembersTest, TheFirstDeclaredOfANameWins) {
  NodeRef label = makeLabel(), plain = makeNode();
  EXPECT_TRUE(view->onAssignCCBMemberVariable(view.get(), "title_", label.get()));
  EXPECT_EQ(view->title_.get(), label.get());
  EXPECT_EQ(view->anyTitle.get(), nullptr);
  // The plain node would fit anyTitle, so falling through to the next member of the name would
  // answer true here.
  EXPECT_FALSE(view->onAssignCCBMemberVariable(view.get(), "title_", plain.get()))
      << "the base's label member is asked, not the derived class's plain node";
  EXPECT_EQ(view->anyTitle.get(), nullptr);
}

TEST_F(LayoutMembersTest, UsedAsTheHolderItIs) {
  NodeRef sprite = makeSprite();
  // The static cast is valid because makeSprite always builds a Sprite. Retaining adds the
  // member's reference to the local one, giving 2, and assigning null below takes it away again.
  view->picture_ = engine::RefPtr<engine::Sprite>::retain(static_cast<engine::Sprite*>(sprite.get()));
  EXPECT_TRUE(view->picture_);
  EXPECT_EQ(sprite->getReferenceCount(), 2u);
  view->picture_ = nullptr;
  EXPECT_FALSE(view->picture_);
  EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

}  // namespace
