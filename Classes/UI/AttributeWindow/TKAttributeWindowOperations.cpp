// TKAttributeWindow: rendering the operations of a page, the paging controls and drag arrows, and
// the manipulation buttons.
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"

#include <algorithm>

#include "Classes/UI/AttributeWindow/TKAttributeWindowHelpers.h"
#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Operations/TKManipulationOperation.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/Operations/TKOperationFactory.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Array.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

using TKNodeText::setShown;
using TKAttributeWindowHelpers::mainController;

namespace {

// Operation layout: column A at x 290, column B (the fourth and fifth of a page) at x 163.
constexpr float kColumnAX = 290;
constexpr float kColumnBX = 163;
// Column A piles its icons upward in y from here: 265, 365, 465 for three operations. Column B
// starts higher, at 340, and takes the rows after those.
constexpr float kColumnAStartY = 265;
constexpr float kColumnARaisedY = 270;
constexpr float kColumnBStartY = 340;
constexpr float kRowStep = 100;
const engine::Point kDragArrowOffset(33, -29);
constexpr float kDragArrowScale = 0.72f;

// Vertical scale of the small background for one, two or three operations on a page.
constexpr float kSmallBgScales[] = {0.4f, 0.75f, 1.1f};

// The manipulation buttons in display order.
struct ManipulationButton {
  const char* image;
  tk_kManipulationType type;
  // Decides whether the moving object gets this button. The count and the index lookup below both
  // ask it, so the two agree on which buttons exist.
  bool (*offered)(TKUIObject*);
};
const ManipulationButton kManipulationButtons[] = {
    {"inventory_n.png", kManipulationToInventory, [](TKUIObject* o) { return o->getIsInventoryMovable(); }},
    {"trash_n.png", kManipulationDelete, [](TKUIObject* o) { return o->getIsDeletable(); }},
    {"rotation_button_simple.png", kManipulationRotate, [](TKUIObject* o) { return o->getIsRotatable(); }},
};

}  // namespace

// ---- rendering the operations ----

void TKAttributeWindow::renderAttributeWindow() {
  // Stays 0 when there is nothing to offer; the backgrounds, the paging controls and the icons all
  // follow from this one number.
  int count = 0;
  if (m_mode == kModeOperations) {
    count = m_sortedKeys ? m_sortedKeys->count() : 0;
    const engine::Color3B white(255, 255, 255);
    if (count > 0 && m_object && m_object->getIsMovable()) m_object->addBorders(white, false);
    if (m_timerMap && m_timerMap->count() > 0) {
      // An object with a running timer but no operations was skipped by the border call above, so
      // it gets its border here.
      if (count == 0 && m_object) m_object->addBorders(white, false);
      renderTimerUI();
    } else {
      // With no timer running the old times are cleared, so that later calculations do not work
      // from a process that is over.
      m_startTime = 0;
      m_totalTime = 0;
      setShown(speedUpTimerBg.get(), false);
    }
  } else {
    count = getManipulationOperationsCount();
  }
  if (count <= 0) return;
  if (count <= 3) {
    setShown(smallInputWindowBg.get(), true);
  } else {
    setShown(bigInputWindowBg.get(), true);
    // The big background alone is enough while everything fits on one page; the bullets and the
    // more button appear only beyond that.
    if (count > kOperationsPerPage) enablePagingControls(count);
  }
  renderInputOperations();
}

void TKAttributeWindow::enablePagingControls(int count) {
  // Division rounded up: at five a page, 7 operations give (7 + 4) / 5 = 2 pages. The cap keeps
  // the page number within the bullets there are.
  m_pageCount = std::min((count + kOperationsPerPage - 1) / kOperationsPerPage, kMaxPages);
  setShown(inputButtonsMenu.get(), true);
  setShown(page1Bullet.get(), true);
  if (page1Bullet) page1Bullet->selected();
  setShown(page2Bullet.get(), true);
  setShown(page3Bullet.get(), m_pageCount == kMaxPages);
  setShown(moreButton.get(), true);
}

void TKAttributeWindow::renderInputOperations() {
  // The old icons must go first, because the new ones are recorded in the same arrays and would
  // otherwise be removed with them.
  removePreviousOperationSprites();
  addNewOperationSprites();
}

void TKAttributeWindow::removePreviousOperationSprites() {
  for (engine::Array* nodes : {m_operationSprites.get(), m_dragArrows.get()}) {
    if (!nodes) continue;
    while (!nodes->empty()) {
      auto* node = static_cast<engine::Node*>(nodes->lastObject());
      // The node leaves its parent while the array still lists it; the entry is dropped
      // afterwards, so the pointer is not used once the array has let go.
      node->removeFromParentAndCleanup(true);
      nodes->removeObjectAtIndex(nodes->count() - 1);
    }
  }
}

void TKAttributeWindow::addNewOperationSprites() {
  const int count = m_mode == kModeOperations ? (m_sortedKeys ? m_sortedKeys->count() : 0)
                                              : getManipulationOperationsCount();
  // Unless the page is to be kept, each call turns to the next page and wraps to page 1 after the
  // last. Calling this twice therefore shows a different page.
  if (!m_keepPage) {
    ++m_currentPage;
    if (m_currentPage > m_pageCount) m_currentPage = 1;
  }
  if (m_currentPage < 1) m_currentPage = 1;
  const int first = (m_currentPage - 1) * kOperationsPerPage;
  // Index of the last operation on the page, inclusive. With no operations it is -1, so the loop
  // below does not run.
  const int last = std::min(first + kOperationsPerPage - 1, count - 1);
  // On the first page this is the number of icons: three operations give first 0, last 2 and a
  // count of 3, which picks the background scale 1.1.
  const int layoutCount = last - first + ((first == 0 || first == last) ? 1 : 0);
  float yA = kColumnAStartY;
  float yB = kColumnBStartY;
  if (layoutCount >= 1 && layoutCount <= 3 && smallInputWindowBg) {
    smallInputWindowBg->setScaleY(kSmallBgScales[layoutCount - 1]);
  }
  if (layoutCount == 1 || layoutCount > 3) yA = kColumnARaisedY;
  for (int i = first; i <= last; ++i) {
    engine::Point position;
    // At five a page, indexes 0 to 2 of each page go to column A and 3 and 4 to column B, at y 340
    // and 440.
    if (i % kOperationsPerPage >= 3) {
      position = engine::Point(kColumnBX, yB);
      yB += kRowStep;
    } else {
      position = engine::Point(kColumnAX, yA);
      yA += kRowStep;
    }
    engine::RefPtr<TKOperation> icon;
    if (m_mode == kModeOperations) {
      auto* key = dynamic_cast<KWString*>(m_sortedKeys->getValueAtIndex(i));
      // The row has already been advanced, so a key that is not a string leaves a gap and does not
      // shift the icons after it.
      if (!key) continue;
      const std::string image = m_inputsMap->getStringValueForKey(key->getValue(), "");
      icon = engine::RefPtr<TKOperation>::adopt(TKOperationFactory::createObjectR(key->getValue(), image, position));
      // Only enabled operations get an arrow. It is added at depth 1, beneath the icon at depth 2.
      if (icon && icon->isEnabled()) createDragArrowSprite(position);
    } else {
      icon = engine::RefPtr<TKOperation>::retain(getManipulationMenuItemForIndex(i));
      // A manipulation button is made without a place, unlike the factory's operations, which
      // receive theirs on creation.
      if (icon) icon->initialPosition(position);
    }
    if (!icon) continue;
    addChild(icon.get(), 2);
    m_operationSprites->addObject(icon.get());
  }
}

// Asks the object being moved at the moment of the call, so the result can change between renders.
// No controller or no moving object counts as 0.
int TKAttributeWindow::getManipulationOperationsCount() const {
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return 0;
  int count = 0;
  for (const ManipulationButton& button : kManipulationButtons) count += button.offered(moving) ? 1 : 0;
  return count;
}

TKOperation* TKAttributeWindow::getManipulationMenuItemForIndex(int index) const {
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return nullptr;
  for (const ManipulationButton& button : kManipulationButtons) {
    if (!button.offered(moving)) continue;
    // Counts down over the offered buttons only. For an object that can be deleted and rotated but
    // not stored, index 1 passes the delete button and returns the rotate button.
    if (index-- > 0) continue;
    TKManipulationOperation* made = TKManipulationOperation::spriteWithImageR(button.image);
    if (!made) return nullptr;
    made->setOperationType(button.type);
    made->setKey(TKItemKey::kCollect);
    return made;
  }
  return nullptr;
}

void TKAttributeWindow::createDragArrowSprite(const engine::Point& position) {
  engine::Sprite* arrow = engine::Sprite::create("dragArrow.png");
  if (!arrow) return;
  // The offset is relative to the icon: an operation at (290, 265) has its arrow at (323, 236).
  arrow->setPosition(position + kDragArrowOffset);
  arrow->setScale(kDragArrowScale);
  addChild(arrow, 1);
  m_dragArrows->addObject(arrow);
}

void TKAttributeWindow::selectPageBullet() {
  engine::MenuItem* bullets[] = {page1Bullet.get(), page2Bullet.get(), page3Bullet.get()};
  if (m_currentPage >= 1 && m_currentPage <= kMaxPages && bullets[m_currentPage - 1]) {
    bullets[m_currentPage - 1]->selected();
  }
}

void TKAttributeWindow::moreButtonPressed(engine::Ref*) {
  // Releasing the page lets the next render move on to the following one.
  m_keepPage = false;
  for (engine::MenuItem* bullet : {page1Bullet.get(), page2Bullet.get(), page3Bullet.get()}) {
    if (bullet) bullet->unselected();
  }
  renderInputOperations();
  // Must come after the render, since only then does m_currentPage hold the new page. The bullets
  // were all cleared beforehand, so one stays lit.
  selectPageBullet();
}
