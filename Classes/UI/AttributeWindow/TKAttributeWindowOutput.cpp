// TKAttributeWindow: the maker's output panel: its slots, the outputs waiting in them and buying a
// slot.
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"

#include "Classes/UI/AttributeWindow/TKAttributeWindowHelpers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/UI/AttributeWindow/TKOutputSprite.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

using TKNodeText::setShown;
using TKAttributeWindowHelpers::setText;

namespace {

// Output panel.
constexpr float kSlotStartX = 450;
constexpr float kSlotY = 230;
// Rows after the enlarged first slot begin here, and each wrap returns to this x.
constexpr float kSlotRowStartX = 540;
constexpr float kSlotStep = 90;
const engine::Point kFirstSlotPosition(431, 215);
constexpr float kFirstSlotScale = 1.2f;
constexpr int kSlotsPerRow = 3;
constexpr int kSlotsPerRowLarge = 5;
constexpr int kLargeMakerSlots = 10;

// A slot is paid in gems for 1, else in coins.
kGPremiumItemType slotCurrency(int currency) {
  return currency == kGPremiumItemTypeGems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins;
}

}  // namespace

// ---- output panel ----

void TKAttributeWindow::removeOutputPanelSprites() {
  // Also runs before anything has been built, hence the null check. The waiting labels are hidden
  // here and come back only when the outputs are filled in.
  if (m_outputSprites) {
    while (!m_outputSprites->empty()) {
      auto* slot = static_cast<engine::Node*>(m_outputSprites->lastObject());
      slot->removeFromParentAndCleanup(true);
      m_outputSprites->removeObjectAtIndex(m_outputSprites->count() - 1);
    }
  }
  setShown(outputWaitingLabel1.get(), false);
  setShown(outputWaitingLabel2.get(), false);
  setShown(outputWaitingLabel3.get(), false);
}

// Lays out the slots with a cursor that stands on the next free place, so the buy button lands
// right after the last slot. For 5 slots, the first is at (431, 215), three follow at x 540, 630
// and 720 with y 230, one at (540, 320), and the button at (630, 320).
void TKAttributeWindow::renderOutputPanel(int slots, bool canBuy) {
  removeOutputPanelSprites();
  engine::Point cursor(kSlotStartX, kSlotY);
  auto addSlot = [this](const engine::Point& at, float scale) {
    TKOutputSprite* slot = TKOutputSprite::getInstance();
    if (!slot) return;
    slot->setPosition(at);
    slot->setScale(scale);
    addChild(slot);
    m_outputSprites->addObject(slot);
  };
  // A maker with a single slot gets no slot sprites; its buy button then stands at the cursor's
  // start, (450, 230).
  if (slots >= 2) {
    addSlot(kFirstSlotPosition, kFirstSlotScale);
    cursor.x = kSlotRowStartX;
  }
  // Up to 10 slots use rows of three, and 11 or more use rows of five.
  const int perRow = slots > kLargeMakerSlots ? kSlotsPerRowLarge : kSlotsPerRow;
  for (int placed = 1; placed < slots; ++placed) {
    addSlot(cursor, 1);
    cursor.x += kSlotStep;
    // The wrap is checked after placing, so the cursor is already on the new row if the buy button
    // comes next.
    if (placed % perRow == 0) {
      cursor.x = kSlotRowStartX;
      cursor.y += kSlotStep;
    }
  }
  if (canBuy) {
    if (outputSlotBuySprite) outputSlotBuySprite->setPosition(cursor);
    // The button's menu stands on its picture, so the touch that reaches the menu buys.
    if (outputPanelMenu) outputPanelMenu->setPosition(cursor);
    renderBuySlotButton();
  } else {
    setShown(outputPanelMenu.get(), false);
    setShown(outputSlotBuySprite.get(), false);
  }
  // Comes last because the outputs are matched by index to the slot sprites just added.
  if (m_makerOutputs) populateOutputSprites();
}

void TKAttributeWindow::renderBuySlotButton() {
  setShown(outputPanelMenu.get(), true);
  setShown(outputSlotBuySprite.get(), true);
  // Price and currency are reset first, so a maker without slot information shows 0 coins and not
  // the values of an earlier render. The press handler charges from these same two fields.
  m_buySlotPrice = 0;
  m_buySlotCurrency = kGPremiumItemTypeCoins;
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  TKMaker* model = maker ? maker->getMakerModel() : nullptr;
  if (TKVGSlotsInfo* info = model ? model->getSlotInfoForIndex(maker->getAvailableSlots()) : nullptr) {
    m_buySlotPrice = info->getPrice();
    m_buySlotCurrency = info->getPriceType();
  }
  TKUtil::setSpriteTexture(outputSlotPriceIcon.get(),
           m_buySlotCurrency == kGPremiumItemTypeGems ? "gem_icon_small.png" : "coin_icon_small.png");
  setText(outputSlotBuyPriceLabel.get(), std::to_string(m_buySlotPrice));
}

void TKAttributeWindow::populateOutputSprites() {
  const int queued = m_makerOutputs->count();
  // Stops at the shorter of the two lists, so outputs beyond the slot sprites are not drawn.
  for (int i = 0; i < queued && i < static_cast<int>(m_outputSprites->count()); ++i) {
    auto* entry = dynamic_cast<TKMakerOperationModel*>(m_makerOutputs->getValueAtIndex(i));
    auto* slot = static_cast<TKOutputSprite*>(m_outputSprites->objectAtIndex(i));
    if (entry) slot->renderOutputItemTexture(entry->getMetaId());
  }
  // The labels build up with the queue: three outputs show the first two labels, four or more show
  // all three.
  setShown(outputWaitingLabel1.get(), queued >= 2);
  setShown(outputWaitingLabel2.get(), queued >= 3);
  setShown(outputWaitingLabel3.get(), queued >= 4);
}

void TKAttributeWindow::outputSlotBuyPressed(engine::Ref*) {
  // Closing or refilling the window may drop its other references, so this one keeps it alive
  // until the handler ends.
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  if (!maker) return;
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(maker));
  TKGameState* game = TKGameState::sharedGameState();
  // Posting is paused around the slot and its payment together. Both branches below reach the
  // matching resume, and the return for a missing maker comes before the pause.
  game->stopPosting();
  const kGPremiumItemType currency = slotCurrency(m_buySlotCurrency);
  if (checker->canPurchaseItemWithPrice(m_buySlotPrice, currency, true, false)) {
    // Logged before the slot is added, so that the + 1 names the new slot: a maker with 3 slots
    // logs 4.
    TKAnalyticsManager::sharedTKAnalyticsManager()->logProductionQueueSlotAdded(
        "MAKERADDSLOT", m_object->getobjectModel()->getStoreKey(), maker->getAvailableSlots() + 1, m_buySlotPrice);
    maker->addSlot();
    checker->performPurchaseActionWithPrice(m_buySlotPrice, currency, "MAKERSLOTBUY", false);
    SoundManager::sharedSoundManager()->playSpeedUpEffect();
    // Refilled after the slot is added, so the panel is drawn from the maker's new state.
    populateUI(engine::Point(0, 0), true);
  } else {
    closeWindow();
  }
  game->resumePosting();
}
