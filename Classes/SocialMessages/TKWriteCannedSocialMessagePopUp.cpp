// TKWriteCannedSocialMessagePopUp: opening, the tabs and their goods, the table, picking a good,
// sending and its deferred results, and removal.
#include "TKWriteCannedSocialMessagePopUp.h"

#include <cmath>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKCannedSocialMessageCell.h"
#include "TKSocialMessageManager.h"
#include "TKWriteCustomMessagePopUp.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Lets the player write by picking a good from the barn or silo, which is set into a ready-made
// sentence with the receiver's name. getInstance reads the layout and fill prepares it; each tab
// loads its goods into items, which the table shows two to a row. Picking a good writes the
// sentence into messageStringLbl_, and that label's text is what gets sent. From then on the popup
// is locked against removal until updateUIAfterSuccess or updateUIAfterFailure runs.
constexpr const char* kLayoutFile = "TKWriteCannedSocialMessagePopUp.ccbi";
constexpr int kFrontZOrder = 0;
constexpr int kBehindZOrder = -1;

// Other relations get the ready-made sentences only. The receiver must not be null, which fill
// checks first.
bool offersFreeText(const TKSocialModelTwo* receiver) {
  switch (receiver->getRelationType()) {
    case kSocialRelationFacebookFriend:
    case kSocialRelationGameFriend:
    case kSocialRelationInvitedFriend:
      return true;
    default:
      return false;
  }
}

// Z order belongs to the parent's list of children, so a node that is missing from the layout or
// not yet added is left alone.
void reorder(engine::Node* node, int zOrder) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

}  // namespace

TKWriteCannedSocialMessagePopUp* TKWriteCannedSocialMessagePopUp::create() {
  return engine::createAutoreleased<TKWriteCannedSocialMessagePopUp>();
}

TKWriteCannedSocialMessagePopUp::TKWriteCannedSocialMessagePopUp()
    : TKMessageComposer(kTouchPriority, engine::Size(kCellWidth, kCellHeight)), items(KWMakeRef<KWArray>()) {}

bool TKWriteCannedSocialMessagePopUp::init() { return TKBasePopUp::init(); }

TKWriteCannedSocialMessagePopUp::~TKWriteCannedSocialMessagePopUp() = default;

TKWriteCannedSocialMessagePopUp* TKWriteCannedSocialMessagePopUp::getInstance(TKSocialModelTwo* receiver,
                                                                              engine::Texture2D* picture,
                                                                              bool returnToSocialPanel) {
  auto* popUp = KWReadLayoutView<TKWriteCannedSocialMessagePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  // Runs after the layout has been read, because it works on the laid-out members.
  popUp->fill(receiver, picture, returnToSocialPanel);
  return popUp;
}

void TKWriteCannedSocialMessagePopUp::fill(TKSocialModelTwo* who, engine::Texture2D* picture, bool returnToPanel) {
  TKNodeText::setLocalisedText(customMsgButtonLabel.get(), "SOCIAL_MSG_CANNED_BUTTON_TEXT");
  setTouchEnabled(true);
  // The send menu too: at the menus' default priority the popup's own handler would swallow
  // every touch on the send and free-text buttons.
  for (engine::Menu* menu : {closeMenu_.get(), barnTabMenu_.get(), siloTabMenu_.get(), sendMenu_.get()}) {
    if (menu) menu->setHandlerPriority(kTouchPriority);
  }
  // Has to come before the free-text test and createView, which both read the receiver member.
  showReceiver(who, picture);
  returnToSocialPanel = returnToPanel;
  const bool freeText = receiver && offersFreeText(receiver.get());
  TKNodeText::setShown(customMsgMenuItem.get(), freeText);
  TKNodeText::setShown(customMsgButtonLabel.get(), freeText);
  if (bgSprite_) TKUtil::exactFitResolution(bgSprite_.get());
  // Stays disabled until setMessageStringLabel runs. The label starts with a prompt, which is not
  // empty, so sendMessagePressed would otherwise accept it as a message.
  TKNodeText::setEnabled(sendMenuItem_.get(), false);
  createView();
}

void TKWriteCannedSocialMessagePopUp::createView() {
  setSelectedTab(kGStorageTypeBarn);
  setMenuOrder(kGStorageTypeBarn);
  loadDataSources(kGStorageTypeBarn);
  TKNodeText::setLocalisedText(messageStringLbl_.get(), "SOCIAL_MSG_CANNED_DEFAULT_TEXT");
  TKNodeText::setShown(selectedITemSp_.get(), false);
  TKNodeText::setText(profileNameLbl_.get(), receiver ? receiver->getUserName() : std::string());
  // loadDataSources has already made the table if there were rows and a table node;
  // createTableView then returns without making a second one.
  if (rowCount != 0) createTableView();
}

// ---- tabs and goods ----

void TKWriteCannedSocialMessagePopUp::loadDataSources(kGStorageType tab) {
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  // Without a user the level is 0, so just the goods unlocked at that level are requested.
  const int level = user ? user->getLevel() : 0;
  const char* storageId =
      tab == kGStorageTypeSilo ? TKCentralStorageWrapper::kSiloStorageId : TKCentralStorageWrapper::kBarnStorageId;
  items = KWRef<KWArray>::adopt(
      TKCentralStorageWrapper::sharedStorageWrapper()->getUnlockedStorageItemModelsTillLevelR(level, storageId));
  // Keeps items non-null, since the row count below and createCellForIndex use it unchecked.
  if (!items) items = KWMakeRef<KWArray>();
  // Dividing by 2.0 keeps the half that ceil rounds up: 5 goods make 3 rows, where whole-number
  // division would give 2 and hide the last good. The count must be set before the table reloads,
  // as the table reads it back.
  rowCount = static_cast<int>(std::ceil(items->count() / 2.0));
  // An empty tab empties the table too, and a tab that opened empty gets one when it fills.
  if (m_tableView) {
    m_tableView->reloadData();
  } else if (rowCount != 0) {
    createTableView();
  }
}

void TKWriteCannedSocialMessagePopUp::setMenuOrder(kGStorageType tab) {
  if (tab == kGStorageTypeBarn) {
    reorder(barnTabMenu_.get(), kFrontZOrder);
    reorder(siloTabMenu_.get(), kBehindZOrder);
  } else if (tab == kGStorageTypeSilo) {
    reorder(siloTabMenu_.get(), kFrontZOrder);
    reorder(barnTabMenu_.get(), kBehindZOrder);
  }
}

void TKWriteCannedSocialMessagePopUp::switchTab(kGStorageType tab, engine::MenuItemImage* pressed,
                                                engine::MenuItemImage* other) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // The shown tab's button is off and the other one on, so a second tap cannot reload the tab and
  // throw away the current choice.
  TKNodeText::setEnabled(pressed, false);
  TKNodeText::setEnabled(other, true);
  // The sentence is about to be replaced by the prompt, so sending has to wait for a new pick.
  TKNodeText::setEnabled(sendMenuItem_.get(), false);
  setSelectedTab(tab);
  setMenuOrder(tab);
  loadDataSources(tab);
  TKNodeText::setLocalisedText(messageStringLbl_.get(), "SOCIAL_MSG_CANNED_DEFAULT_TEXT");
  TKNodeText::setShown(selectedITemSp_.get(), false);
}

void TKWriteCannedSocialMessagePopUp::barnTabPressed(engine::Ref*) {
  switchTab(kGStorageTypeBarn, banMenuItem_.get(), siloMenuItem_.get());
}

void TKWriteCannedSocialMessagePopUp::siloTabPressed(engine::Ref*) {
  switchTab(kGStorageTypeSilo, siloMenuItem_.get(), banMenuItem_.get());
}

// ---- the table ----

void TKWriteCannedSocialMessagePopUp::createTableView() {
  // One table serves both tabs and is reloaded on a change. Without a table node in the layout the
  // popup goes without one.
  if (m_tableView || !tableNode_) return;
  makeTableView(tableNode_.get(), kTablePriority);
}

unsigned int TKWriteCannedSocialMessagePopUp::numberOfCellsInTableView(engine::TableView*) {
  return static_cast<unsigned int>(rowCount);
}

engine::TableViewCell* TKWriteCannedSocialMessagePopUp::createCellForIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = table ? dynamic_cast<TKCannedSocialMessageCell*>(table->dequeueCell()) : nullptr;
  if (!cell) {
    cell = TKCannedSocialMessageCell::getInstance();
    if (!cell) return nullptr;
    // Needed for new cells only: a dequeued one comes from this popup's own table and was given
    // its parent when it was made.
    cell->setParentRef(this);
  }
  // Row 2 holds goods 4 and 5. With 5 goods in all, good 5 does not exist, so the right half is
  // passed to updateCell as null.
  const int left = static_cast<int>(2 * idx);
  const int count = items->count();
  if (left >= count) return cell;
  auto* leftGood = dynamic_cast<TKStorageItemModel*>(items->getValueAtIndex(left));
  auto* rightGood = left + 1 < count ? dynamic_cast<TKStorageItemModel*>(items->getValueAtIndex(left + 1)) : nullptr;
  cell->updateCell(leftGood, rightGood);
  return cell;
}

// ---- picking a good ----

void TKWriteCannedSocialMessagePopUp::setMessageStringLabel(const std::string& itemKey) {
  // Remembered for the analytics event that updateUIAfterSuccess logs; the message itself carries
  // just the sentence.
  selectedItemKey = itemKey;
  TKNodeText::setEnabled(sendMenuItem_.get(), true);
  VGObject* good = VGObject::getObjectForKey(itemKey);
  // The receiver's name comes first and the good's name second, so the localised text must expect
  // them in that order. An unknown key leaves the good's name empty.
  const std::string sentence = KWLocaleManager::formatText(
      TKUtil::localisedText("SOCIAL_MSG_CANNED_MSG_TEXT"),
      {receiver ? receiver->getUserName() : std::string(), good ? good->getName() : std::string()});
  TKNodeText::setText(messageStringLbl_.get(), sentence);
}

void TKWriteCannedSocialMessagePopUp::setSelectedItemIcon(const std::string& thumbnailPath) {
  if (!selectedITemSp_) return;
  // Hiding the icon keeps the previous good's picture from standing beside the new sentence.
  if (thumbnailPath.empty()) {
    selectedITemSp_->setVisible(false);
    return;
  }
  TKMessageViews::showTexture(selectedITemSp_.get(), TKUtil::textureFromFile(thumbnailPath));
  selectedITemSp_->setVisible(true);
}

// ---- sending ----

void TKWriteCannedSocialMessagePopUp::sendMessagePressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const std::string message = messageStringLbl_ ? messageStringLbl_->getString() : "";
  // A receiver without an id is no receiver.
  if (!receiver || receiver->getUserId().empty() || message.empty()) return;
  TKSocialMessageManager* messages = TKSocialMessageManager::sharedInstance();
  // Returns silently because canSendMsgToUser has already shown how long to wait.
  if (!messages->canSendMsgToUser(receiver->getUserId(), receiver->getUserName())) return;
  // Keeps the popup in place to receive the result, while the disabled button prevents a second
  // send. Both result methods must undo this, or the popup could not be closed again.
  setIsRemovable(false);
  TKNodeText::setEnabled(sendMenuItem_.get(), false);
  setStatus("SOCIAL_MSG_SENDING");
  messages->handleSocialMessageSending(receiver->getUserId(), message, this);
}

void TKWriteCannedSocialMessagePopUp::updateUIAfterSuccess(float) {
  // Removal takes the popup off the HUD; the event below still reads this composer.
  engine::RefPtr<TKWriteCannedSocialMessagePopUp> self = engine::RefPtr<TKWriteCannedSocialMessagePopUp>::retain(this);
  TKNodeText::setEnabled(sendMenuItem_.get(), true);
  TKNodeText::setShown(msgStatusLabel.get(), false);
  // Undoes the lock from sendMessagePressed ahead of the removal below.
  setIsRemovable(true);
  TKSocialMessageManager::showBubble(TKUtil::localisedText("SOCIAL_MSG_SUCCESS"), engine::Color3B(255, 255, 255));
  // By identity: the free-text composer may lie on top while this one sends.
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeShownPopUp(this);
  if (!selectedItemKey.empty()) TKMessageViews::logSent(receiver.get(), true, selectedItemKey);
}

// The popup stays open with its sentence so the player can try again. The failed attempt's time
// was recorded, so canSendMsgToUser may first demand a wait.
void TKWriteCannedSocialMessagePopUp::updateUIAfterFailure(float) {
  TKNodeText::setEnabled(sendMenuItem_.get(), true);
  setStatus("SOCIAL_MSG_FAILED");
  setIsRemovable(true);
}

// ---- the free-text composer, closing and removal ----

void TKWriteCannedSocialMessagePopUp::customMsgButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKWriteCustomMessagePopUp* custom =
      TKWriteCustomMessagePopUp::getInstance(receiver.get(), profilePicSp_ ? profilePicSp_->getTexture() : nullptr);
  if (!custom) return;
  // Set before the new popup is shown, so it knows from the start which composer opened it.
  custom->setCannedComposer(this);
  TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(custom);
}

void TKWriteCannedSocialMessagePopUp::removePopUp() {
  // Leaving the parent may drop the last reference, so this one keeps the popup alive until the
  // method returns.
  engine::RefPtr<TKWriteCannedSocialMessagePopUp> self = engine::RefPtr<TKWriteCannedSocialMessagePopUp>::retain(this);
  // Cancels a pending result explicitly, since the popup can stay alive for a while after it has
  // been removed.
  TKSocialMessageManager::forgetDelegate(this);
  // The panel comes back only when the opener asked for it and the HUD still exists.
  if (returnToSocialPanel) {
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->socialClicked(nullptr);
  }
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

engine::SEL_MenuHandler TKWriteCannedSocialMessagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                        const char* selectorName) {
  // Buttons aimed at another object are not this popup's to answer.
  if (target != this) return nullptr;
  // The names must match those in the layout document exactly, so renaming a handler means keeping
  // its string here or changing the document as well.
  static const KWMenuSelector kSelectors[] = {
      {"closePressed", ENGINE_MENU_SEL(TKWriteCannedSocialMessagePopUp::closePressed)},
      {"barnTabPressed", ENGINE_MENU_SEL(TKWriteCannedSocialMessagePopUp::barnTabPressed)},
      {"siloTabPressed", ENGINE_MENU_SEL(TKWriteCannedSocialMessagePopUp::siloTabPressed)},
      {"sendMessagePressed", ENGINE_MENU_SEL(TKWriteCannedSocialMessagePopUp::sendMessagePressed)},
      {"customMsgButtonPressed", ENGINE_MENU_SEL(TKWriteCannedSocialMessagePopUp::customMsgButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
