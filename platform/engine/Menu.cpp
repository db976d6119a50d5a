// Menus.
#include "platform/engine/Menu.h"

#include <algorithm>

#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

// Builds menus and turns one touch at a time into item selection and activation. The create
// functions all end in initWithArray, which sets the touch defaults and adds the items. A claimed
// touch sets tracking_, moves shift selectedItem_ between items, and end or cancel clears both.
// selectedItem_ can be null during a touch, when the finger is off the items.
Menu* Menu::create() { return createWithArray(nullptr); }

Menu* Menu::create(MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  Menu* m = createWithItems(item, args);
  va_end(args);
  return m;
}

Menu* Menu::createWithItems(MenuItem* first, va_list args) {
  Array* items = Array::create();
  // Reads arguments until a null, so a caller's list must end with one. A null first item reads
  // nothing and gives an empty menu.
  for (MenuItem* i = first; i; i = va_arg(args, MenuItem*)) items->addObject(i);
  return createWithArray(items);
}

Menu* Menu::createWithItem(MenuItem* item) { return create(item, nullptr); }

Menu* Menu::createWithArray(Array* items) {
  Menu* m = new Menu();
  if (!m->initWithArray(items)) {
    delete m;
    return nullptr;
  }
  m->autorelease();
  return m;
}

bool Menu::init() { return initWithArray(nullptr); }

bool Menu::initWithArray(Array* items) {
  if (!Layer::init()) return false;
  // These follow Layer::init so that nothing it sets can replace them.
  touchEnabled_ = true;
  touchMode_ = TouchMode::kOneByOne;
  touchPriority_ = kDefaultTouchPriority;
  enabled_ = true;
  Size win = Director::getInstance()->getWinSize();
  // The align methods centre the items on (0, 0) in the menu's space. A 960 by 640 window puts the
  // menu at (480, 320).
  setPosition(Point(win.width / 2, win.height / 2));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  if (items) {
    int z = 0;
    for (Ref* r : *items) {
      if (auto* item = dynamic_cast<MenuItem*>(r)) addChild(item, z++);
    }
  }
  selectedItem_ = nullptr;
  tracking_ = false;
  return true;
}

void Menu::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
  Point location = touch->getLocation();
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space lets its scale and rotation count, so the rectangle is
    // simply its content size from (0, 0).
    Point local = item->convertToNodeSpace(location);
    Size s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
  if (tracking_ || !visible_ || !enabled_) return false;
  // visible_ covers just this menu, so a hidden ancestor has to be looked for up the whole parent
  // chain.
  for (Node* p = parent_; p; p = p->getParent()) {
    if (!p->isVisible()) return false;
  }
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  tracking_ = true;
  selectedItem_->selected();
  return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
  if (!tracking_) return;
  MenuItem* item = itemForTouch(touch);
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = item;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch* touch, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  // The activated callback may remove this menu or the item, so both are retained until the method
  // returns. tracking_ and selectedItem_ are already cleared by then, which leaves the menu ready
  // for a new touch.
  RefPtr<Menu> keep = RefPtr<Menu>::retain(this);
  RefPtr<MenuItem> item = RefPtr<MenuItem>::retain(selectedItem_);
  selectedItem_ = nullptr;
  if (!item) return;
  item->unselected();
  if (itemForTouch(touch) == item.get()) item->activate();
}

void Menu::ccTouchCancelled(Touch*, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Drops the pointer before the child can be freed. tracking_ stays set, so the same touch can
  // still move on to another item.
  if (child && child == selectedItem_) selectedItem_ = nullptr;
  Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
  selectedItem_ = nullptr;
  Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit() {
  // Ends an open touch as a cancel does, without activating. If tracking_ stayed true,
  // ccTouchBegan would refuse later touches.
  if (tracking_) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
  }
  Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  // Starting at minus one padding cancels the extra one the loop adds. Heights 40 and 20 with
  // padding 5 give 65, so y starts at 32.5 and the centres land at 12.5 and -22.5.
  float height = -padding;
  for (Node* child : children()) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2;
  for (Node* child : children()) {
    float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(Point(0, y - h / 2));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Same sum as the vertical version, but running left to right: widths 40 and 20 with padding 5
  // start at -32.5 and put the centres at -12.5 and 22.5.
  float width = -padding;
  for (Node* child : children()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : children()) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(Point(x + w / 2, 0));
    x += w + padding;
  }
}

}  // namespace engine
