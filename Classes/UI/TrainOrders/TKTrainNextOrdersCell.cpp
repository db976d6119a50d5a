// TKTrainNextOrdersCell: reading the row, its pictures and their press.
#include "TKTrainNextOrdersCell.h"

#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

// Shows up to three goods and remembers which one was pressed. updateCell stores the keys, and
// cellIconTouched turns a point into a selected key. getSelectedItemKey and cellIconScaleDown work
// from that key rather than from a position, so a successful touch has to come before them.
TKTrainNextOrdersCell* TKTrainNextOrdersCell::create() { return engine::createAutoreleased<TKTrainNextOrdersCell>(); }

TKTrainNextOrdersCell* TKTrainNextOrdersCell::getInstance() {
  return KWReadLayoutView<TKTrainNextOrdersCell>(kLayoutFile);
}

engine::Sprite* TKTrainNextOrdersCell::picture(int index) const {
  engine::Sprite* pictures[] = {item1_image.get(), item2_image.get(), item3_image.get()};
  return index >= 0 && index < 3 ? pictures[index] : nullptr;
}

void TKTrainNextOrdersCell::updateCell(const std::string& key1, const std::string& key2, const std::string& key3) {
  m_keys[0] = key1;
  m_keys[1] = key2;
  m_keys[2] = key3;
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* sprite = picture(i);
    if (!sprite) continue;
    // Set both ways, because a reused row may have had this picture hidden for its earlier goods.
    sprite->setVisible(!m_keys[i].empty());
    if (m_keys[i].empty()) continue;
    if (engine::Texture2D* texture =
            engine::TextureCache::getInstance()->addImage(TKUtil::getThumnailImagePath(m_keys[i])))
      sprite->setTexture(texture);
  }
}

bool TKTrainNextOrdersCell::cellIconTouched(const engine::Point& point) {
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* sprite = picture(i);
    if (!sprite || !sprite->isVisible() || !sprite->boundingBox().containsPoint(point)) continue;
    m_selectedKey = m_keys[i];
    return true;
  }
  return false;
}

// When the selected key matches neither of the first two, the third is returned unchecked; this
// also happens after updateCell has replaced the keys.
std::string TKTrainNextOrdersCell::getSelectedItemKey() const {
  if (m_keys[0] == m_selectedKey) return m_keys[0];
  if (m_keys[1] == m_selectedKey) return m_keys[1];
  return m_keys[2];
}

void TKTrainNextOrdersCell::cellIconScaleDown(bool pressed) {
  const std::string selected = getSelectedItemKey();
  // Stops at the first match: with keys "a", "b", "a" and "a" selected, only the first picture
  // changes size.
  for (int i = 0; i < 3; ++i) {
    if (m_keys[i] != selected) continue;
    if (engine::Sprite* sprite = picture(i)) sprite->setScale(pressed ? kPressedScale : kReleasedScale);
    return;
  }
}
