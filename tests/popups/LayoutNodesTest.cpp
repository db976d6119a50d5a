// The label style's member binding and the animation node's held manager.
#include <gtest/gtest.h>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/os/os.h"

namespace {

using LabelRef = engine::RefPtr<engine::LabelTTF>;
using StyleRef = engine::RefPtr<TKLabelStyle>;

// adopt takes over the reference that new creates, so a fresh label has a count of 1, the baseline
// for the count checks below.
LabelRef makeLabel() {
  LabelRef label = LabelRef::adopt(new engine::LabelTTF());
  label->init();
  return label;
}

StyleRef makeStyle() {
  StyleRef style = StyleRef::adopt(new TKLabelStyle());
  style->init();
  return style;
}

TEST(TKLabelStyle, TakesOnlyItsOwnLabelMember) {
  StyleRef style = makeStyle(), other = makeStyle();
  LabelRef label = makeLabel();
  // Each of the three refused calls differs from the accepted one in a single point: a foreign
  // target, a different member name, and the right name without its trailing underscore. A refusal
  // must also leave the label's count at 1.
  EXPECT_FALSE(style->onAssignCCBMemberVariable(other.get(), "label_", label.get()));
  EXPECT_FALSE(style->onAssignCCBMemberVariable(style.get(), "title_", label.get()));
  EXPECT_FALSE(style->onAssignCCBMemberVariable(style.get(), "label", label.get()));
  EXPECT_EQ(style->getLabel(), nullptr);
  EXPECT_EQ(label->getReferenceCount(), 1u);

  EXPECT_TRUE(style->onAssignCCBMemberVariable(style.get(), "label_", label.get()));
  EXPECT_EQ(style->getLabel(), label.get());
  // The style passes its setters on to the bound label, which is why the results are read back
  // from the label itself.
  style->setText("SETTINGS_TITLE");
  style->setFontName("Arial Rounded MT Bold.ttf");
  style->setFontSize(37);
  EXPECT_STREQ(label->getString(), "SETTINGS_TITLE");
  EXPECT_EQ(label->getFontName(), "Arial Rounded MT Bold.ttf");
  EXPECT_FLOAT_EQ(label->getFontSize(), 37);
}

TEST(TKLabelStyle, KeepsOneReferenceAndReleasesALabelItReplaces) {
  LabelRef first = makeLabel(), second = makeLabel();
  {
    StyleRef style = makeStyle();
    style->onAssignCCBMemberVariable(style.get(), "label_", first.get());
    // Binding the same label again must not add a reference: the count stays at 2, one for the
    // local variable and one for the style.
    style->onAssignCCBMemberVariable(style.get(), "label_", first.get());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    style->onAssignCCBMemberVariable(style.get(), "label_", second.get());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
  }
  // The style died at the closing brace and gave back its reference, leaving the local one.
  EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST(TKLabelStyle, ANodeThatIsNotALabelIsLoggedAndHoldsNothing) {
  os::testing::captureLog();
  StyleRef style = makeStyle();
  LabelRef label = makeLabel();
  // A real label is bound first, so that the null result further down proves that a wrong node
  // clears the earlier binding instead of leaving it in place.
  style->onAssignCCBMemberVariable(style.get(), "label_", label.get());
  engine::RefPtr<engine::Node> plain = engine::RefPtr<engine::Node>::adopt(new engine::Node());
  // True means the member name was recognised, even though the node's type is wrong; the mismatch
  // shows up in the log and in the empty binding.
  EXPECT_TRUE(style->onAssignCCBMemberVariable(style.get(), "label_", plain.get()));
  EXPECT_TRUE(os::testing::logContains("Classes/UI/Common/TKLabelStyle"));
  EXPECT_EQ(style->getLabel(), nullptr);
  EXPECT_EQ(label->getReferenceCount(), 1u);
  style->setText("ignored");  // nothing to set
  EXPECT_STREQ(label->getString(), "");
  os::testing::reset();
}

class Mixing : public AnimationNode {
 public:
  void completedAnimationSequenceNamed(const char* name) override { ended = name; }
  std::string ended;
};

TEST(AnimationNode, HoldsOneReferenceToItsManager) {
  using ManagerRef = engine::RefPtr<engine::LayoutAnimationManager>;
  ManagerRef first = ManagerRef::adopt(new engine::LayoutAnimationManager());
  ManagerRef second = ManagerRef::adopt(new engine::LayoutAnimationManager());
  {
    // The node is a stack object, so the closing brace destroys it, and the last check sees
    // whether its destruction released the second manager.
    Mixing node;
    EXPECT_EQ(node.getAnimationManager(), nullptr);
    node.setAnimationManager(first.get());
    // Setting the same manager twice has to keep the count at 2, not raise it to 3.
    node.setAnimationManager(first.get());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    node.setAnimationManager(second.get());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(node.getAnimationManager(), second.get());
  }
  EXPECT_EQ(second->getReferenceCount(), 1u);
}

}  // namespace
