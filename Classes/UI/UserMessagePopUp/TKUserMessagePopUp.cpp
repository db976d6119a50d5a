// TKUserMessagePopUp: the view, the counting on entry and the confirm actions.
#include "TKUserMessagePopUp.h"

#include <initializer_list>
#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/loader/VGConfigObject.h"

namespace {

constexpr const char* kLayoutFile = "TKUserMessagePopUp.ccbi";
constexpr float kGemFlight = 0.7f;
constexpr float kDecorationFlight = 2.0f;
constexpr int kShopCategory = 1;
// The in-app purchase popup's kinds.
constexpr int kInAppGems = 1;
constexpr int kInAppCoins = 2;

}  // namespace

TKUserMessagePopUp::TKUserMessagePopUp() : TKConfirmPopUp(kTouchPriority) {}

TKUserMessagePopUp* TKUserMessagePopUp::getInstance(TKUserMessageMeta* message, bool countsAsShown) {
  if (!message) return nullptr;
  TKUserMessagePopUp* popUp = KWReadLayoutView<TKUserMessagePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  // Touches come on when it enters a scene.
  popUp->fitModal(popUp->buttonMenu.get(), popUp->backgroundSprite.get());
  // The message must be in place before initView, which returns at once without it; the retained
  // reference keeps it usable if the manager reloads its list.
  popUp->m_message = KWRef<TKUserMessageMeta>::retain(message);
  popUp->initView();
  popUp->m_countsAsShown = countsAsShown;
  return popUp;
}

void TKUserMessagePopUp::initView() {
  TKUserMessageMeta* message = m_message.get();
  if (!message) return;
  // The image path decides the view: with one, the picture and the small description are shown,
  // else the large description alone.
  const bool withImage = !message->getImagePath().empty();
  TKNodeText::setShown(crossButton.get(), message->getShowCrossButton());
  TKNodeText::setShown(imageSprite.get(), withImage);
  TKNodeText::setShown(smallDescLabel.get(), withImage);
  TKNodeText::setShown(largeDescLabel.get(), !withImage);
  if (withImage) {
    TKNodeText::setText(smallDescLabel.get(), message->getMessage());
    std::string path = message->getImagePath();
    // A path with no file behind it gives way to the sample picture; if no texture loads, the
    // sprite keeps what it had.
    if (!KWFileUtil::doFileExist(path)) path = TKUserMessageMeta::kSamplePicture;
    engine::Texture2D* texture = TKUtil::textureFromFile(path);
    if (imageSprite && texture) imageSprite->setTexture(texture);
  } else {
    TKNodeText::setText(largeDescLabel.get(), message->getMessage());
  }
  TKNodeText::setText(titleLabel.get(), message->getTitle());
  if (titleLabel) TKUtil::adjustLabelFontSize(titleLabel.get(), kTitleMinFontSize, kTitleMaxFontSize);
  TKNodeText::setText(confirmButtonLabel.get(), message->getConfirmButtonText());
}

void TKUserMessagePopUp::onEnter() {
  TKBasePopUp::onEnter();
  setTouchEnabled(true);
  if (m_countsAsShown) countShowing();
}

// Once per popup, however often it enters a scene.
void TKUserMessagePopUp::countShowing() {
  if (m_counted || !m_message) return;
  // Set before the counters are looked up, so a popup that finds none is not counted on a later
  // entry either.
  m_counted = true;
  TKGameState* state = TKGameState::sharedGameState();
  TKUserState* counters = state->getUserStats();
  if (!counters) return;
  // Both counters change between stopPosting and resumePosting. The null check stands before the
  // pair, as returning in between would skip resumePosting.
  state->stopPosting();
  // For a new message the manager has set the count to 0, so this stores 1 and its id;
  // getCurrentActiveMessage later compares that count with the appearance count.
  counters->updateUserMessageCount(counters->getUserMessageCount() + 1);
  counters->updateUserMessageId(m_message->getUserMessageId());
  state->resumePosting();
}

void TKUserMessagePopUp::closeAsPlayer() {
  // Set before the removal is asked for, since removePopUp reads it to decide on the ads popup.
  m_closedByPlayer = true;
  popUpManager()->removeStartUpPopUp();
}

void TKUserMessagePopUp::closeButtonPressed(engine::Ref*) {
  // Keeps the popup alive to the end of the handler, as removing it may drop the last other
  // reference.
  engine::RefPtr<TKUserMessagePopUp> self = engine::RefPtr<TKUserMessagePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (m_message && m_message->getAction() == kUserMessageActionStorePage) {
    KWUtil::quitGame();
    return;
  }
  closeAsPlayer();
}

// Gives the starting point of the reward flights by adding the positions of the button, its menu
// and the background: (10, 5), (100, 50) and (200, 100) give (310, 155). Nodes the layout lacks
// add nothing.
engine::Point TKUserMessagePopUp::confirmButtonPlace() const {
  engine::Point place;
  for (const engine::Node* node : std::initializer_list<const engine::Node*>{confirmButton.get(), buttonMenu.get(),
                                                                            backgroundSprite.get()})
    if (node) place = place + node->getPosition();
  return place;
}

void TKUserMessagePopUp::claimGems() {
  const int32_t gems = m_message->getAwardedGems();
  if (gems > 0) {
    TKMainController::updateAndLogCurrency(gems, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems,
                                           "USERMESSAGECLAIM");
    // The layer releases itself when its icon has landed.
    auto* effect = new TKBezierEffectControlLayer();
    effect->createBezierStars(confirmButtonPlace(), gems, kBezierEffectTypeGems, TKAsset::kGemIcon, kGemFlight);
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  }
  popUpManager()->removeStartUpPopUp();
}

void TKUserMessagePopUp::awardDecoration() {
  const std::string decoration = m_message->getRewardDecorationId();
  if (decoration.empty()) return;
  // Taken while the popup is still up, because the flight below starts after its removal.
  const engine::Point place = confirmButtonPlace();
  if (TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager())
    inventory->addItemForKey(decoration, 1, place, true);
  popUpManager()->removeStartUpPopUp();
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(place, 1, kBezierEffectTypeShopButton, TKUtil::getThumnailImagePath(decoration),
                            kDecorationFlight);
}

void TKUserMessagePopUp::confirmButtonPressed(engine::Ref*) {
  // Some actions below remove the popup and then go on using it, so it holds itself until the
  // handler returns.
  engine::RefPtr<TKUserMessagePopUp> self = engine::RefPtr<TKUserMessagePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (!m_message) return;
  switch (m_message->getAction()) {
    case kUserMessageActionStorePage: {
      VGConfigObject* config = VGLoadUtil::getConfigObj();
      KWUtil::openURL(config ? config->getItunesUrl() : std::string());
      KWUtil::quitGame();
      return;
    }
    case kUserMessageActionQuit:
      KWUtil::quitGame();
      return;
    case kUserMessageActionBuyGems: {
      popUpManager()->removeStartUpPopUp();
      if (TKInAppPopUp* purchase = TKInAppPopUp::getInstance(kInAppGems)) popUpManager()->addAndShowPopUp(purchase);
      return;
    }
    case kUserMessageActionBuyCoins: {
      // Held by a reference of its own, so the purchase popup outlives the closing of the
      // attribute window and of this popup before it is shown.
      engine::RefPtr<TKInAppPopUp> purchase = engine::RefPtr<TKInAppPopUp>::retain(TKInAppPopUp::getInstance(kInAppCoins));
      if (TKMainController* controller = TKMainController::getMainController())
        controller->removeAttributeWindow(true, false);
      popUpManager()->removeStartUpPopUp();
      if (purchase) popUpManager()->addAndShowPopUp(purchase.get());
      return;
    }
    case kUserMessageActionOpenShop:
      if (!m_message->getNewItemId().empty())
        if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->openShop(kShopCategory, m_message->getNewItemId());
      popUpManager()->removeStartUpPopUp();
      return;
    case kUserMessageActionClaimGems:
      claimGems();
      return;
    case kUserMessageActionAwardDecoration:
      awardDecoration();
      return;
    case kUserMessageActionOpenLink:
      // The new item id serves as the address for this action. An empty one counts as a plain
      // close by the player.
      if (m_message->getNewItemId().empty()) {
        closeAsPlayer();
        return;
      }
      KWUtil::openURL(m_message->getNewItemId());
      popUpManager()->removeStartUpPopUp();
      return;
    // Close, 0 and unknown values land here and count as closed by the player, which can bring up
    // the ads popup.
    default:
      closeAsPlayer();
      return;
  }
}

void TKUserMessagePopUp::removePopUp() {
  // Quits here as well as in the button handlers, so a store-page message also ends the game when
  // the popup is removed another way.
  if (m_message && m_message->getAction() == kUserMessageActionStorePage) KWUtil::quitGame();
  // Ads follow a message that counts as shown and was closed by the player; claims, purchases and
  // news button popups skip them.
  if (m_countsAsShown && m_closedByPlayer) popUpManager()->showAdsPopUp();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKUserMessagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                           const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKUserMessagePopUp::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKUserMessagePopUp::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
