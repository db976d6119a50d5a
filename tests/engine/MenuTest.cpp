// Menus: selection on touch-down, unselection when the touch leaves the item, activation on
// touch-up inside only, disabled items and menus, touch priority, and the item kinds.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Array.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

using namespace engine;

namespace {

struct Owner : Ref {
  std::vector<Ref*> pressed;
  void press(Ref* sender) { pressed.push_back(sender); }
};

class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GLView::getInstance()->setFrameSize(960, 640);
    scene_ = runScene();
  }
  // A 100 x 50 item centred at (480, 320) in a menu at the window centre.
  MenuItem* addItem(Menu* menu, float x = 0, float y = 0) {
    MenuItem* item = MenuItem::create(&owner_, ENGINE_MENU_SEL(Owner::press));
    item->setContentSize(Size(100, 50));
    item->setPosition(x, y);
    menu->addChild(item);
    return item;
  }
  Menu* addMenu() {
    Menu* menu = Menu::create();
    scene_->addChild(menu);
    return menu;
  }
  // Screen points: origin top left, so GL y = 640 - y.
  void down(float x, float y) { GLView::getInstance()->touchBegan(0, x, 640 - y); frame(16); }
  void move(float x, float y) { GLView::getInstance()->touchMoved(0, x, 640 - y); frame(16); }
  void up(float x, float y) { GLView::getInstance()->touchEnded(0, x, 640 - y); frame(16); }

  Scene* scene_ = nullptr;
  Owner owner_;
};

TEST_F(MenuTest, ItemIsActivatedOnlyOnTouchUpInside) {
  Menu* menu = addMenu();
  MenuItem* item = addItem(menu);
  down(480, 320);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), item);
  EXPECT_TRUE(owner_.pressed.empty());
  up(490, 330);
  ASSERT_EQ(owner_.pressed.size(), 1u);
  EXPECT_EQ(owner_.pressed[0], item);
  EXPECT_FALSE(item->isSelected());

  down(480, 320);
  move(700, 320);  // leaves the item
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  up(700, 320);
  EXPECT_EQ(owner_.pressed.size(), 1u);

  down(480, 320);
  move(700, 320);
  move(480, 320);  // comes back
  EXPECT_TRUE(item->isSelected());
  up(480, 320);
  EXPECT_EQ(owner_.pressed.size(), 2u);
}

TEST_F(MenuTest, TouchFollowsFromItemToItem) {
  Menu* menu = addMenu();
  MenuItem* left = addItem(menu, -150, 0);
  MenuItem* right = addItem(menu, 150, 0);
  down(330, 320);
  EXPECT_TRUE(left->isSelected());
  move(630, 320);
  EXPECT_FALSE(left->isSelected());
  EXPECT_TRUE(right->isSelected());
  up(630, 320);
  ASSERT_EQ(owner_.pressed.size(), 1u);
  EXPECT_EQ(owner_.pressed[0], right);
}

// The touched item goes away under the finger: the menu forgets it, and the rest of the touch
// reaches nothing (the item is freed before the finger moves).
TEST_F(MenuTest, ItemTakenOutDuringATouchIsForgotten) {
  const struct {
    const char* name;
    void (*takeOut)(Menu*, MenuItem*);
  } cases[] = {
      {"removeChild", [](Menu* menu, MenuItem* item) { menu->removeChild(item, true); }},
      {"removeFromParent", [](Menu*, MenuItem* item) { item->removeFromParent(); }},
      {"removeAllChildren", [](Menu* menu, MenuItem*) { menu->removeAllChildren(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu);
    down(480, 320);
    ASSERT_EQ(menu->getSelectedItem(), item);
    c.takeOut(menu, item);
    frame(16);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    move(470, 320);
    up(470, 320);
    EXPECT_TRUE(owner_.pressed.empty());
    menu->removeFromParent();
  }
}

TEST_F(MenuTest, DisabledItemAndDisabledMenuGetNothing) {
  Menu* menu = addMenu();
  MenuItem* item = addItem(menu);
  item->setEnabled(false);
  struct Catcher : Layer {
    int began = 0;
    bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
  };
  Catcher* catcher = new Catcher();
  catcher->init();
  catcher->setTouchMode(TouchMode::kOneByOne);
  catcher->setTouchEnabled(true);
  scene_->addChild(catcher);
  catcher->release();
  down(480, 320);
  up(480, 320);
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(owner_.pressed.empty());
  EXPECT_EQ(catcher->began, 1);  // the menu did not claim it

  item->setEnabled(true);
  menu->setEnabled(false);
  down(480, 320);
  up(480, 320);
  EXPECT_TRUE(owner_.pressed.empty());
  menu->setEnabled(true);
  menu->setVisible(false);
  down(480, 320);
  up(480, 320);
  EXPECT_TRUE(owner_.pressed.empty());
}

TEST_F(MenuTest, HigherPriorityMenuTakesTheTouchFirst) {
  Menu* back = addMenu();
  addItem(back);
  Menu* front = addMenu();
  MenuItem* frontItem = addItem(front);
  front->setTouchPriority(-200);
  back->setTouchPriority(-100);
  down(480, 320);
  up(480, 320);
  ASSERT_EQ(owner_.pressed.size(), 1u);
  EXPECT_EQ(owner_.pressed[0], frontItem);
  EXPECT_EQ(director_->getTouchDispatcher()->getPriority(front), -200);
}

// The label an item already shows, set again, stays (the item is its only owner).
TEST_F(MenuTest, LabelItemKeepsTheLabelItIsGivenAgain) {
  LabelTTF* label = LabelTTF::create("Go", "Arial", 10);
  RefPtr<MenuItemLabel> item = RefPtr<MenuItemLabel>::retain(MenuItemLabel::create(label));
  frame(16);
  ASSERT_EQ(label->getReferenceCount(), 1u);
  item->setLabel(label);
  EXPECT_EQ(item->getLabel(), label);
  EXPECT_EQ(label->getParent(), item.get());
  EXPECT_EQ(item->getChildrenCount(), 1u);
}

TEST_F(MenuTest, ItemKindsAndFactories) {
  Sprite* normal = Sprite::create();
  normal->setTextureRect(Rect(0, 0, 40, 20));
  Sprite* selected = Sprite::create();
  MenuItemSprite* sprite = MenuItemSprite::create(normal, selected, &owner_, ENGINE_MENU_SEL(Owner::press));
  EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
  sprite->selected();
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(selected->isVisible());
  sprite->unselected();
  EXPECT_TRUE(normal->isVisible());

  MenuItemLabel* label = MenuItemLabel::create(LabelTTF::create("Go", "Arial", 10), &owner_, ENGINE_MENU_SEL(Owner::press));
  MenuItemToggle* toggle = MenuItemToggle::createWithTarget(&owner_, ENGINE_MENU_SEL(Owner::press), MenuItem::create(),
                                                            MenuItem::create(), nullptr);
  Menu* menu = Menu::create(sprite, label, toggle, nullptr);
  EXPECT_EQ(menu->getChildrenCount(), 3u);
  toggle->activate();
  EXPECT_EQ(toggle->getSelectedIndex(), 1u);
  toggle->activate();
  EXPECT_EQ(toggle->getSelectedIndex(), 0u);
  EXPECT_EQ(owner_.pressed.size(), 2u);

  Array* items = Array::create();
  items->addObject(MenuItemImage::create("missing_normal.png", "missing_selected.png"));
  Menu* fromArray = Menu::createWithArray(items);
  EXPECT_EQ(fromArray->getChildrenCount(), 1u);
  EXPECT_EQ(fromArray->getTouchPriority(), Menu::kDefaultTouchPriority);
}

}  // namespace
