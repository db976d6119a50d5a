// TKLevelUpCell: reading the row, filling its slots and the hit test of a held finger.
#include "TKLevelUpCell.h"

#include <algorithm>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"

namespace {

// Binds, fills and hit-tests one table row of three slots. While the layout is read,
// onAssignCCBMemberVariable stores the nodes of each slot; updateCell then fills them, and does so
// again whenever the row is reused for other entries. cellIconTouched selects the slot under a
// finger, and cellIconScaleDown and getMetaKey act on that selection, so it has to run first.
// Callers count slots from 1, while the arrays count from 0.
constexpr const char* kGlowTimeline = "cell1Glow";

// The entry's picture fitted into the slot's icon box, or the engine's placeholder when the file
// is missing, so a reused row never keeps the icon of the entry it showed before.
void showPicture(engine::Sprite* sprite, const std::string& path) {
  if (!sprite) return;
  if (!TKUtil::setSpriteTexture(sprite, path)) {
    sprite->setTexture(engine::Sprite::placeholderTexture());
    sprite->setPlaceholderName(path);
    // Resets the scale that an earlier, larger icon may have left on a reused row.
    sprite->setScale(1.0f);
    return;
  }
  // Measured after the new texture is set. A 144 by 96 picture gets 72 / 144 = 0.5 on both axes
  // and keeps its proportions; a 50 by 40 one stays at 1, as icons are never enlarged.
  const engine::Size size = sprite->getContentSize();
  const float longest = std::max(size.width, size.height);
  sprite->setScale(longest > TKLevelUpCell::kIconBox ? TKLevelUpCell::kIconBox / longest : 1.0f);
}

// The binding names of a slot's nodes, after the "cellN_" prefix.
struct SlotMember {
  const char* name;
  // Each table row sets either sprite or label and leaves the other null, which the binding loop
  // skips.
  engine::RefPtr<engine::Sprite> TKLevelUpCell::Slot::*sprite;
  engine::RefPtr<engine::LabelTTF> TKLevelUpCell::Slot::*label;
};

const SlotMember kSlotMembers[] = {
    {"glowImg", &TKLevelUpCell::Slot::glowImg, nullptr},
    {"newImgBg", &TKLevelUpCell::Slot::newImgBg, nullptr},
    {"itemImage", &TKLevelUpCell::Slot::itemImage, nullptr},
    {"newImgLabel", nullptr, &TKLevelUpCell::Slot::newImgLabel},
    {"backgroundImage", &TKLevelUpCell::Slot::backgroundImage, nullptr},
    {"itemTitleLabel", nullptr, &TKLevelUpCell::Slot::itemTitleLabel},
    {"itemValueLabel", nullptr, &TKLevelUpCell::Slot::itemValueLabel},
};

}  // namespace

TKLevelUpCell* TKLevelUpCell::getInstance() {
  TKLevelUpCell* cell = KWReadLayoutView<TKLevelUpCell>(kLayoutFile);
  if (cell) cell->takeAnimationManager();
  return cell;
}

TKLevelUpCell* TKLevelUpCell::create() { return engine::createAutoreleased<TKLevelUpCell>(); }

TKLevelUpCell::~TKLevelUpCell() {
  stopListeningToAnimationManager();
}

// The manager retains its delegate: the row is its delegate only while on stage, so leaving
// breaks the cycle through the row's user object.
void TKLevelUpCell::onEnter() {
  engine::TableViewCell::onEnter();
  listenToAnimationManager();
}

void TKLevelUpCell::onExit() {
  stopListeningToAnimationManager();
  engine::TableViewCell::onExit();
}

void TKLevelUpCell::takeAnimationManager() {
  // Starts listening at once only when the row is already on stage; otherwise onEnter does it.
  if (keepLayoutAnimationManager(this) && isRunning()) listenToAnimationManager();
}

void TKLevelUpCell::playAnimation(const char* name, float tween) {
  // A row that came from create rather than getInstance may not have its manager yet, so it is
  // fetched on first use.
  if (!getAnimationManager()) takeAnimationManager();
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

void TKLevelUpCell::updateCell(TKLevelUpCellInfo* entry1, TKLevelUpCellInfo* entry2, TKLevelUpCellInfo* entry3) {
  TKLevelUpCellInfo* entries[kSlotCount] = {entry1, entry2, entry3};
  for (int i = 0; i < kSlotCount; ++i) m_entries[i] = KWWeak<TKLevelUpCellInfo>(entries[i]);
  // Started before the slots are filled, so that fillSlot has the last word on which glows are
  // visible.
  playAnimation(kGlowTimeline, 0);
  for (int i = 0; i < kSlotCount; ++i) fillSlot(i, entries[i]);
}

void TKLevelUpCell::fillSlot(int index, TKLevelUpCellInfo* entry) {
  Slot& slot = m_slots[index];
  if (!entry) {
    // Hiding the frame also keeps an empty slot from being selected, because cellIconTouched
    // passes over invisible frames.
    TKNodeText::setShown(slot.backgroundImage.get(), false);
    return;
  }
  m_itemKeys[index] = entry->getMetaId();
  TKNodeText::setText(slot.itemTitleLabel.get(), entry->getDesc());
  // Fitted anew for each entry, since a reused row may carry the size chosen for another title.
  if (slot.itemTitleLabel) TKUtil::adjustLabelFontSize(slot.itemTitleLabel.get(), kTitleMinFontSize, kTitleStartFontSize);
  showPicture(slot.itemImage.get(), entry->getImgPath());
  TKNodeText::setShown(slot.glowImg.get(), entry->isNew());
  TKNodeText::setShown(slot.newImgBg.get(), entry->isNew());
  if (entry->isNew()) TKNodeText::setLocalisedText(slot.newImgLabel.get(), "NEW_TEXT");
  TKNodeText::setText(slot.itemValueLabel.get(), "+" + std::to_string(entry->getCount()));
  TKNodeText::setShown(slot.itemValueLabel.get(), true);
  TKNodeText::setShown(slot.backgroundImage.get(), true);
  TKNodeText::setShown(slot.itemImage.get(), true);
}

bool TKLevelUpCell::cellIconTouched(const engine::Point& point) {
  for (int i = 0; i < kSlotCount; ++i) {
    engine::Sprite* frame = m_slots[i].backgroundImage.get();
    // Slots are tried from 1 to 3 and the first hit wins. A miss leaves the earlier selection in
    // place, so callers must go by the returned value.
    if (!frame || !frame->isVisible() || !frame->getBoundingBox().containsPoint(point)) continue;
    m_selectedSlot = i + 1;
    return true;
  }
  return false;
}

void TKLevelUpCell::cellIconScaleDown(bool pressed) {
  // Before the first hit the selection is kNoSlot, and no frame is scaled.
  if (m_selectedSlot < 1 || m_selectedSlot > kSlotCount) return;
  // Sets fixed scales instead of multiplying, so repeated presses do not shrink the frame further.
  if (engine::Sprite* frame = m_slots[m_selectedSlot - 1].backgroundImage.get())
    frame->setScale(pressed ? kPressedScale : 1.0f);
}

// Ask only after cellIconTouched has answered true: with nothing selected yet, this falls through
// to the key of slot 3.
std::string TKLevelUpCell::getMetaKey() const {
  if (m_selectedSlot == 1) return m_itemKeys[0];
  if (m_selectedSlot == 2) return m_itemKeys[1];
  return m_itemKeys[2];
}

const TKLevelUpCell::Slot* TKLevelUpCell::getSlot(int slot) const {
  return slot >= 1 && slot <= kSlotCount ? &m_slots[slot - 1] : nullptr;
}

TKLevelUpCellInfo* TKLevelUpCell::getEntry(int slot) const {
  return slot >= 1 && slot <= kSlotCount ? m_entries[slot - 1].get() : nullptr;
}

bool TKLevelUpCell::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this || !name) return false;
  for (int i = 0; i < kSlotCount; ++i) {
    // Index 0 gives the prefix "cell1_", so the full name looked for is, for example,
    // "cell1_glowImg". These names must match the layout document, or the node stays unbound.
    const std::string prefix = "cell" + std::to_string(i + 1) + "_";
    for (const SlotMember& member : kSlotMembers) {
      const std::string wanted = prefix + member.name;
      if (member.sprite && KW_BIND_LAYOUT_MEMBER(name, wanted.c_str(), node, m_slots[i].*member.sprite)) return true;
      if (member.label && KW_BIND_LAYOUT_MEMBER(name, wanted.c_str(), node, m_slots[i].*member.label)) return true;
    }
  }
  return false;
}
