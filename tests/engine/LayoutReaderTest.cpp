// Layout documents: custom classes, members for the root and the owner, menu selectors,
// timelines reaching their delegate, custom properties and the logged failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "tests/support/LayoutBuilder.h"
#include "platform/engine/AnimationManagerDelegate.h"
#include "platform/engine/Array.h"
#include "platform/engine/Image.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayerLoader.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/NodeLoaderListener.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

using engine::Node;
using engine::Point;
using testsupport::HeadlessApp;
using testsupport::LayoutBuilder;

namespace {

class TestPopup : public engine::Layer,
                  public engine::MemberVariableAssigner,
                  public engine::SelectorResolver,
                  public engine::AnimationManagerDelegate,
                  public engine::NodeLoaderListener {
 public:
  static TestPopup* create() { return engine::createAutoreleased<TestPopup>(); }
  ~TestPopup() override {
    for (Node* n : {static_cast<Node*>(title_), static_cast<Node*>(icon_), static_cast<Node*>(menu_)}) {
      if (n) n->release();
    }
  }

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, Node* node) override {
    if (target != this) return false;
    if (std::strcmp(name, "title_") == 0) return keep(&title_, dynamic_cast<engine::LabelTTF*>(node));
    if (std::strcmp(name, "icon_") == 0) return keep(&icon_, dynamic_cast<engine::Sprite*>(node));
    if (std::strcmp(name, "menu_") == 0) return keep(&menu_, dynamic_cast<engine::Menu*>(node));
    return false;
  }
  bool onAssignCCBCustomProperty(engine::Ref* target, const char* name, const engine::LayoutValue& v) override {
    if (target != this || std::strcmp(name, "level") != 0) return false;
    level_ = v.asInt();
    return true;
  }
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* name) override {
    if (target != this) return nullptr;
    if (std::strcmp(name, "okPressed:") == 0) return ENGINE_MENU_SEL(TestPopup::okPressed);
    if (std::strcmp(name, "cancelPressed") == 0) return ENGINE_MENU_SEL(TestPopup::cancelPressed);
    return nullptr;
  }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }
  void completedAnimationSequenceNamed(const char* name) override { ended_.push_back(name); }
  void onNodeLoaded(Node*, engine::NodeLoader*) override { ++loaded_; }

  void okPressed(engine::Ref*) { ++ok_; }
  void cancelPressed(engine::Ref*) { ++cancel_; }

  template <class T>
  bool keep(T** slot, T* node) {
    if (node) node->retain();
    if (*slot) (*slot)->release();
    *slot = node;
    return true;
  }

  engine::LabelTTF* title_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Menu* menu_ = nullptr;
  int ok_ = 0, cancel_ = 0, loaded_ = 0, level_ = 0;
  std::vector<std::string> ended_;
};

class TestPopupLoader : public engine::LayerLoader {
 public:
  static TestPopupLoader* loader() {
    auto* l = new TestPopupLoader();
    l->autorelease();
    return l;
  }
  Node* createNode(Node*, engine::LayoutReader*) override { return TestPopup::create(); }
};

// An owner outside the tree that takes one label.
class Owner : public engine::Ref, public engine::MemberVariableAssigner {
 public:
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, Node* node) override {
    if (target != this || std::strcmp(name, "caption_") != 0) return false;
    caption_ = dynamic_cast<engine::LabelTTF*>(node);
    return true;
  }
  engine::LabelTTF* caption_ = nullptr;
};

class LayoutReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TestPopup", TestPopupLoader::loader());
  }

  Node* read(const char* file, engine::Ref* owner = nullptr) {
    engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    Node* node = reader->readNodeGraphFromFile(file, owner);
    if (node) kept_.push_back(engine::RefPtr<Node>::retain(node));
    return node;
  }

  HeadlessApp app_;
  std::vector<engine::RefPtr<Node>> kept_;  // read roots outlive the frames of the test
};

std::string popupDocument() {
  return LayoutBuilder("TestPopup")
      .property("size", "[400, 300]")
      .member("title_", "LabelTTF")
      .property("text", "\"Hello\"")
      .member("icon_", "Sprite")
      .property("position", "[10, 20]")
      .keyframes("Pop", "position", "[[0, [10, 20]], [0.5, [110, 20]]]")
      .member("caption_", "LabelTTF", "owner")
      .menu("menu_")
      .menuItem("okItem_", "okPressed:")
      .property("position", "[100, 100]")
      .menuItem("cancelItem_", "cancelPressed")
      .property("position", "[300, 100]")
      .timeline("Pop", 0.5f)
      .json();
}

TEST_F(LayoutReaderTest, CustomClassGetsMembersSelectorsAndTimeline) {
  app_.writeFile("TestPopup.ccbi", popupDocument());
  engine::RefPtr<Owner> owner = engine::RefPtr<Owner>::adopt(new Owner());  // outlives the tree
  auto* popup = dynamic_cast<TestPopup*>(read("TestPopup.ccbi", owner.get()));
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->title_, nullptr);
  EXPECT_STREQ(popup->title_->getString(), "Hello");
  ASSERT_NE(popup->icon_, nullptr);
  EXPECT_EQ(popup->icon_->getPosition(), Point(10, 20));
  ASSERT_NE(popup->menu_, nullptr);
  EXPECT_EQ(popup->menu_->getChildrenCount(), 2u);
  ASSERT_NE(owner->caption_, nullptr);
  EXPECT_EQ(owner->caption_->getParent(), popup);
  EXPECT_EQ(popup->getContentSize(), engine::Size(400, 300));
  EXPECT_GT(popup->loaded_, 0);

  app_.runScene()->addChild(popup);
  app_.step();
  auto* ok = dynamic_cast<engine::MenuItem*>(app_.findByMember("okItem_"));
  auto* cancel = dynamic_cast<engine::MenuItem*>(app_.findByMember("cancelItem_"));
  ASSERT_TRUE(ok && cancel);
  app_.tap(HeadlessApp::centreOf(ok));
  EXPECT_EQ(popup->ok_, 1);
  EXPECT_EQ(popup->cancel_, 0);
  app_.tap(HeadlessApp::centreOf(cancel));
  EXPECT_EQ(popup->cancel_, 1);

  auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(popup->getUserObject());
  ASSERT_NE(manager, nullptr);
  manager->setDelegate(popup);
  manager->runAnimationsForSequenceNamed("Pop");
  EXPECT_STREQ(manager->getRunningSequenceName(), "Pop");
  app_.advanceSeconds(0.4);
  EXPECT_TRUE(popup->ended_.empty());
  app_.advanceSeconds(0.15);
  ASSERT_EQ(popup->ended_, std::vector<std::string>{"Pop"});
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  EXPECT_NEAR(popup->icon_->getPositionX(), 110, 0.01);
  manager->setDelegate(nullptr);  // the owner's duty on exit: breaks the manager -> popup cycle
}

TEST_F(LayoutReaderTest, TweenDelaysTheEndAndUnknownTimelineDoesNothing) {
  app_.writeFile("TestPopup.ccbi", popupDocument());
  auto* popup = dynamic_cast<TestPopup*>(read("TestPopup.ccbi"));
  ASSERT_NE(popup, nullptr);
  app_.runScene()->addChild(popup);
  auto* manager = static_cast<engine::LayoutAnimationManager*>(popup->getUserObject());
  manager->setDelegate(popup);
  manager->runAnimationsForSequenceNamed("NoSuchTimeline");
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  manager->runAnimationsForSequenceNamedTweenDuration("Pop", 0.3f);
  app_.advanceSeconds(0.6);
  EXPECT_TRUE(popup->ended_.empty());
  app_.advanceSeconds(0.25);
  EXPECT_EQ(popup->ended_.size(), 1u);
  manager->setDelegate(nullptr);
}

TEST_F(LayoutReaderTest, RunningAnotherTimelineStopsTheFirst) {
  app_.writeFile("T.ccbi", LayoutBuilder("TestPopup").timeline("A", 1).timeline("B", 0.2f).json());
  auto* popup = dynamic_cast<TestPopup*>(read("T.ccbi"));
  ASSERT_NE(popup, nullptr);
  app_.runScene()->addChild(popup);
  auto* manager = static_cast<engine::LayoutAnimationManager*>(popup->getUserObject());
  manager->setDelegate(popup);
  manager->runAnimationsForSequenceNamed("A");
  app_.advanceSeconds(0.1);
  manager->runAnimationsForSequenceNamed("B");
  app_.advanceSeconds(1.5);
  EXPECT_EQ(popup->ended_, std::vector<std::string>{"B"});
  manager->setDelegate(nullptr);
}

TEST_F(LayoutReaderTest, ARootCleanedUpMidTimelineFreesItsManager) {
  app_.writeFile("T.ccbi", LayoutBuilder("TestPopup").timeline("A", 1).json());
  auto* popup = dynamic_cast<TestPopup*>(read("T.ccbi"));
  ASSERT_NE(popup, nullptr);
  app_.runScene()->addChild(popup);
  auto* manager = static_cast<engine::LayoutAnimationManager*>(popup->getUserObject());
  manager->runAnimationsForSequenceNamed("A");
  app_.advanceSeconds(0.1);
  // The leak check of the sanitizer build sees a manager kept alive by its own completion step.
  popup->removeFromParentAndCleanup(true);
  app_.advanceSeconds(1.5);
}

TEST_F(LayoutReaderTest, AutoplayTimelineRunsOnceOnStage) {
  app_.writeFile("A.ccbi", LayoutBuilder("TestPopup").timeline("Idle", 0.2f).autoplay("Idle").json());
  auto* popup = dynamic_cast<TestPopup*>(read("A.ccbi"));
  ASSERT_NE(popup, nullptr);
  static_cast<engine::LayoutAnimationManager*>(popup->getUserObject())->setDelegate(popup);
  app_.advanceSeconds(0.5);  // off the stage: nothing runs
  EXPECT_TRUE(popup->ended_.empty());
  app_.runScene()->addChild(popup);
  app_.advanceSeconds(0.3);
  EXPECT_EQ(popup->ended_, std::vector<std::string>{"Idle"});
  static_cast<engine::LayoutAnimationManager*>(popup->getUserObject())->setDelegate(nullptr);
}

TEST_F(LayoutReaderTest, CustomPropertiesAndPositionUnits) {
  app_.writeFile("C.ccbi", R"({"root": {"class": "TestPopup", "custom": {"level": 7},
      "properties": {"size": [200, 100]},
      "children": [{"class": "Node", "member": "corner", "properties":
        {"position": {"x": 10, "y": 20, "corner": "topRight"}, "size": {"width": 50, "height": 10, "unit": "percent"}}},
        {"class": "Node", "member": "half", "properties": {"position": {"x": 50, "y": 50, "unit": "percent"}}}]}})");
  auto* popup = dynamic_cast<TestPopup*>(read("C.ccbi"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->level_, 7);
  app_.runScene()->addChild(popup);
  Node* corner = app_.findByMember("corner");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->getPosition(), Point(190, 80));
  EXPECT_EQ(corner->getContentSize(), engine::Size(100, 10));
  EXPECT_EQ(app_.findByMember("half")->getPosition(), Point(100, 50));
}

struct BadDocument {
  const char* name;
  const char* text;  // null: the file is not written
  const char* logged;
  bool givesNode;
};

TEST_F(LayoutReaderTest, FailuresAreLoggedWithTheFileName) {
  const BadDocument cases[] = {
      {"Missing.ccbi", nullptr, "cannot read the layout file Missing.ccbi", false},
      {"Broken.ccbi", "{\"root\": {", "Broken.ccbi is not JSON", false},
      {"NoRoot.ccbi", "{\"nodes\": []}", "NoRoot.ccbi has no root node", false},
      {"Unknown.ccbi", "{\"root\": {\"class\": \"NoSuchClass\"}}", "Unknown.ccbi: no loader corresponds to the class NoSuchClass",
       false},
      {"Wrong.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"text\": \"x\", \"tag\": 5}}}",
       "Wrong.ccbi: the class Sprite does not take the property text", true},
      {"Layer.ccbi", "{\"root\": {\"class\": \"Node\", \"properties\": {\"touchEnabled\": true}}}",
       "the class Node does not take the property touchEnabled", true},
      {"Form.ccbi", "{\"root\": {\"class\": \"Node\", \"properties\": {\"position\": \"left\"}}}",
       "Form.ccbi: the property position has a value of the wrong form", true},
      {"Child.ccbi", "{\"root\": {\"class\": \"Node\", \"children\": [{\"class\": \"Nope\"}]}}",
       "no loader corresponds to the class Nope", true},
      {"Selector.ccbi",
       "{\"root\": {\"class\": \"TestPopup\", \"children\": [{\"class\": \"Menu\", \"children\": "
       "[{\"class\": \"MenuItemImage\", \"properties\": {\"selector\": \"nothing:\"}}]}]}}",
       "Selector.ccbi: the menu selector nothing: is not resolved", true},
      {"Picture.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"frame\": \"gone.png\"}}}",
       "Picture.ccbi: missing picture gone.png", true},
  };
  for (const BadDocument& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) app_.writeFile(c.name, c.text);
    Node* node = read(c.name);
    EXPECT_EQ(node != nullptr, c.givesNode);
    EXPECT_TRUE(app_.logContains(c.logged)) << os::testing::logText();
  }
}

TEST_F(LayoutReaderTest, DeepNestingIsLoggedNotOverflowed) {
  // A value nested 200000 deep, and nodes nested 20000 deep.
  std::string deepValue = "{\"root\": {\"class\": \"Node\", \"custom\": {\"x\": " + std::string(200000, '[') +
                          std::string(200000, ']') + "}}}";
  app_.writeFile("DeepValue.ccbi", deepValue);
  Node* node = read("DeepValue.ccbi");
  EXPECT_NE(node, nullptr);
  EXPECT_TRUE(app_.logContains("the custom property x is not a boolean"));

  std::string deepNodes = "{\"root\": ";
  for (int i = 0; i < 20000; ++i) deepNodes += "{\"class\": \"Node\", \"children\": [";
  deepNodes += "{}";
  for (int i = 0; i < 20000; ++i) deepNodes += "]}";
  app_.writeFile("DeepNodes.ccbi", deepNodes + "}");
  node = read("DeepNodes.ccbi");
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(app_.logContains("DeepNodes.ccbi: nodes are nested deeper than 128 levels"));
  int depth = 0;
  for (Node* n = node; n->getChildrenCount() > 0; ++depth) n = static_cast<Node*>(n->getChildren()->objectAtIndex(0));
  EXPECT_EQ(depth, 128);
}

TEST_F(LayoutReaderTest, WrongPropertyIsSkippedButTheRestApplies) {
  app_.writeFile("W.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"text\": \"x\", \"tag\": 5}}}");
  Node* node = read("W.ccbi");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getTag(), 5);
}

TEST_F(LayoutReaderTest, RootPathResolvesPicturesInsideItsFolder) {
  // A sprite frame of the same name elsewhere must not win over the folder's own picture.
  app_.writeFile("P.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"frame\": \"gone.png\"}}}");
  engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(app_.folder() + "item1");
  auto* sprite = dynamic_cast<engine::Sprite*>(reader->readNodeGraphFromFile("P.ccbi"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), engine::Sprite::placeholderTexture());
}

TEST_F(LayoutReaderTest, AFolderPictureReadOnceIsTakenFromMemoryAfterwards) {
  // Every object of a kind reads its document again: its pictures come from the frame cache
  // without looking at the disk, as textures do, even once the file is gone.
  std::vector<unsigned char> rgba(4 * 4 * 4, 255);
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 4, 8));
  std::filesystem::create_directories(app_.folder() + "item2");
  ASSERT_TRUE(image->saveToPNG(app_.folder() + "item2/keep.png"));
  app_.writeFile("K.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"frame\": \"keep.png\"}}}");
  auto readSprite = [&] {
    engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    reader->setRootPath(app_.folder() + "item2");
    return engine::RefPtr<engine::Sprite>::retain(dynamic_cast<engine::Sprite*>(reader->readNodeGraphFromFile("K.ccbi")));
  };
  engine::RefPtr<engine::Sprite> first = readSprite();
  ASSERT_NE(first.get(), nullptr);
  ASSERT_NE(first->getTexture(), engine::Sprite::placeholderTexture());
  std::remove((app_.folder() + "item2/keep.png").c_str());
  engine::RefPtr<engine::Sprite> second = readSprite();
  ASSERT_NE(second.get(), nullptr);
  EXPECT_EQ(second->getTexture(), first->getTexture());
}

// Objects of one kind read one document many times: each read builds its own nodes, and a file
// rewritten between reads gives the new text even with the same size and modification time,
// whether the file was written just now (its text is compared) or had stood a while when read
// (its stamp is trusted, and a rewrite changes its change time); a file gone is not read.
TEST_F(LayoutReaderTest, ADocumentReadAgainFollowsItsFileExactly) {
  const auto document = [](int tag) {
    return "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"tag\": " + std::to_string(tag) + "}}}";
  };
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "file stood a while" : "file written just now");
    engine::LayoutReader::purgeDocumentCache();
    const std::string path = app_.writeFile("Again.ccbi", document(11));
    // The clock a while after the file's change, or long before it.
    const auto changedMillis = [&] {
      struct stat st;
      return ::stat(path.c_str(), &st) == 0 ? int64_t{st.st_ctim.tv_sec} * 1000 + st.st_ctim.tv_nsec / 1'000'000 : 0;
    };
    os::testing::setTimeMillis(settled ? changedMillis() + 60'000 : 1'000'000);
    Node* first = read("Again.ccbi");
    Node* second = read("Again.ccbi");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getTag(), 11);

    const auto written = std::filesystem::last_write_time(path);
    app_.writeFile("Again.ccbi", document(12));
    std::filesystem::last_write_time(path, written);
    Node* rewritten = read("Again.ccbi");
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->getTag(), 12);

    app_.writeFile("Again.ccbi", "{\"root\": {\"class\": \"Sprite\", \"properties\": {\"tag\": 12}");
    EXPECT_EQ(read("Again.ccbi"), nullptr);
    app_.writeFile("Again.ccbi", document(13));
    if (settled) os::testing::setTimeMillis(changedMillis() + 60'000);
    Node* mended = read("Again.ccbi");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->getTag(), 13);
    ASSERT_NE(read("Again.ccbi"), nullptr);

    std::remove(path.c_str());
    EXPECT_EQ(read("Again.ccbi"), nullptr);
  }
}

TEST_F(LayoutReaderTest, NestedDocumentRootTakesItsOwnMembers) {
  app_.writeFile("N.ccbi", R"({"root": {"class": "TestPopup", "children": [
      {"class": "TestPopup", "member": "menu_", "documentRoot": true, "children": [
        {"class": "LabelTTF", "member": "title_"}]}]}})");
  auto* outer = dynamic_cast<TestPopup*>(read("N.ccbi"));
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->title_, nullptr);
  EXPECT_EQ(outer->menu_, nullptr);  // a TestPopup is not a menu: refused by kind
  ASSERT_EQ(outer->getChildrenCount(), 1u);
  auto* inner = dynamic_cast<TestPopup*>(outer->getChildren()->objectAtIndex(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->title_, nullptr);
}

TEST_F(LayoutReaderTest, LibraryRegistersAndReplacesLoaders) {
  engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
  EXPECT_NE(library->getNodeLoader("Sprite"), nullptr);
  EXPECT_EQ(library->getNodeLoader("TKShopScene"), nullptr);
  engine::NodeLoader* first = library->getNodeLoader("TestPopup");
  library->registerNodeLoader("TestPopup", TestPopupLoader::loader());
  EXPECT_NE(library->getNodeLoader("TestPopup"), first);
  library->unregisterNodeLoader("TestPopup");
  EXPECT_EQ(library->getNodeLoader("TestPopup"), nullptr);
}

}  // namespace

// ---- timelines that do not play to their end, keyframes out of range ----

namespace {

// A layer with one animated colour layer (opacity 100 before the timeline) as its only child.
std::string animatedDocument(const char* track, const char* keyframes, float duration) {
  return std::string(R"({"timelines": [{"name": "Play", "duration": )") + std::to_string(duration) +
         R"(}], "root": {"class": "Layer", "children": [{"class": "LayerColor", "properties": {"opacity": 100},)"
         R"( "keyframes": {"Play": {")" + track +
         "\": " + keyframes + "}}}]}}";
}

TEST_F(LayoutReaderTest, ARootFreedMidTimelineFreesItsAnimationsAndLetsItsNodesGo) {
  app_.writeFile("L.ccbi", animatedDocument("position", "[[0, [0, 0]], [10, [100, 0]]]", 10));
  engine::Scene* scene = app_.runScene();
  engine::RefPtr<Node> child;
  {
    Node* root = read("L.ccbi");
    ASSERT_NE(root, nullptr);
    child = engine::RefPtr<Node>::retain(static_cast<Node*>(root->getChildren()->objectAtIndex(0)));
    scene->addChild(root);
    static_cast<engine::LayoutAnimationManager*>(root->getUserObject())->runAnimationsForSequenceNamed("Play");
    app_.advanceSeconds(0.5);
    root->removeFromParentAndCleanup(true);
    kept_.clear();
  }
  app_.step();
  // Only this test holds the child once the root and its animation manager are gone.
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(LayoutReaderTest, AManagerReplacedMidTimelineStopsItsTimeline) {
  app_.writeFile("R.ccbi", animatedDocument("position", "[[0, [0, 0]], [1, [100, 0]]]", 1));
  Node* root = read("R.ccbi");
  ASSERT_NE(root, nullptr);
  app_.runScene()->addChild(root);
  static_cast<engine::LayoutAnimationManager*>(root->getUserObject())->runAnimationsForSequenceNamed("Play");
  app_.advanceSeconds(0.5);
  root->setUserObject(nullptr);  // frees the manager while its completion call is still due
  EXPECT_EQ(root->numberOfRunningActions(), 0u);
  auto* child = static_cast<Node*>(root->getChildren()->objectAtIndex(0));
  float x = child->getPosition().x;
  app_.advanceSeconds(1);
  EXPECT_EQ(child->getPosition().x, x);
}

TEST_F(LayoutReaderTest, OpacityKeyframesAreHeldToAByte) {
  const struct {
    const char* keyframes;
    int opacity;
  } cases[] = {
      {"[[0, 300]]", 255}, {"[[0, -40]]", 0}, {"[[0, 1e30]]", 255}, {"[[0, 128.7]]", 128}, {"[[0, 9], [0.05, 255.5]]", 255},
  };
  engine::Scene* scene = app_.runScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyframes);
    app_.writeFile("O.ccbi", animatedDocument("opacity", c.keyframes, 0.1f));
    Node* root = read("O.ccbi");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    static_cast<engine::LayoutAnimationManager*>(root->getUserObject())->runAnimationsForSequenceNamed("Play");
    app_.advanceSeconds(0.3);
    EXPECT_EQ(static_cast<Node*>(root->getChildren()->objectAtIndex(0))->getOpacity(), c.opacity);
    root->removeFromParentAndCleanup(true);
  }
}

}  // namespace
