// TKTreeRevivalNotifier: the bubble's document, its help states and the friend's picture.
#include "TKTreeRevivalNotifier.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {
// Layout members may be unbound, so a missing node is skipped.
void showIf(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}
}  // namespace

TKTreeRevivalNotifier* TKTreeRevivalNotifier::getInstance(const std::string& friendName,
                                                          const std::string& friendSocialId,
                                                          const std::string& treeClientId, tk_kHelpType help) {
  // Adopting takes over the reference that new created, so the reader is freed when this method
  // returns.
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  auto* bubble = dynamic_cast<TKTreeRevivalNotifier*>(reader->readNodeGraphFromFile("TKTreeRevivalNotifier.ccbi"));
  if (!bubble) {
    KWLog::log("\n LOG: TKTreeRevivalNotifier:: no bubble document");
    // Falls back to a bare bubble that no document has filled, which is why the members below are
    // checked before use.
    bubble = create();
    if (!bubble) return nullptr;
  }
  // A request for help has no helper yet, so the name and picture are left alone and no image is
  // asked for.
  if (help == kHelpTypeAsked) {
    showIf(bubble->helperNode_.get(), false);
    showIf(bubble->needHelp_.get(), true);
    return bubble;
  }
  // Sets the look for a helped tree first; the seen state then swaps the helped node for the
  // message icon.
  showIf(bubble->messageIcon_.get(), false);
  showIf(bubble->needHelp_.get(), false);
  if (bubble->helperName_) bubble->helperName_->setString(friendName);
  if (help == kHelpTypeSeen) {
    showIf(bubble->helped_.get(), false);
    showIf(bubble->messageIcon_.get(), true);
  }
  bubble->showPicture(friendSocialId, treeClientId);
  return bubble;
}

TKTreeRevivalNotifier* TKTreeRevivalNotifier::create() { return engine::createAutoreleased<TKTreeRevivalNotifier>(); }

TKTreeRevivalNotifier::~TKTreeRevivalNotifier() = default;

void TKTreeRevivalNotifier::updateHelpNotifiaction(const std::string& friendName, const std::string& friendSocialId,
                                                   const std::string& treeClientId, tk_kHelpType help,
                                                   tk_kGameMode mode) {
  // Some cases remove the bubble from its parent, which may release its last reference; this one
  // keeps it alive until the method returns.
  engine::RefPtr<TKTreeRevivalNotifier> self = engine::RefPtr<TKTreeRevivalNotifier>::retain(this);
  switch (help) {
    case kHelpTypeHelped:
      // On a neighbour's farm the bubble goes away once help is given; on other farms it switches
      // from the call for help to the helper's name and picture.
      if (mode == kGameModeVisitingNeighbour) {
        removeFromParentAndCleanup(true);
        return;
      }
      showIf(needHelp_.get(), false);
      showIf(helperNode_.get(), true);
      showIf(messageIcon_.get(), false);
      showHelper(friendName, friendSocialId, treeClientId);
      return;
    // Differs from the helped state in hiding the helped node and showing the message icon, and it
    // applies in every game mode.
    case kHelpTypeSeen:
      showIf(helped_.get(), false);
      showIf(needHelp_.get(), false);
      showIf(helperNode_.get(), true);
      showIf(messageIcon_.get(), true);
      showHelper(friendName, friendSocialId, treeClientId);
      return;
    case kHelpTypeFinished:
      removeFromParentAndCleanup(true);
      return;
    // Other kinds, kHelpTypeAsked among them, leave the bubble as it is.
    default:
      return;
  }
}

void TKTreeRevivalNotifier::showHelper(const std::string& friendName, const std::string& friendSocialId,
                                       const std::string& treeClientId) {
  if (helperName_) helperName_->setString(friendName);
  showPicture(friendSocialId, treeClientId);
}

void TKTreeRevivalNotifier::showPicture(const std::string& friendSocialId, const std::string& treeClientId) {
  if (!friendSocialId.empty()) {
    setHelperFacebookImage(friendSocialId, treeClientId);
    return;
  }
  if (!helperImage_) return;
  if (engine::Texture2D* picture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture)) {
    helperImage_->setTexture(picture);
    const engine::Size size = picture->getContentSize();
    helperImage_->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  }
}

void TKTreeRevivalNotifier::withdrawRegistration() {
  // A tag of -1 means no request is open, so repeated calls do nothing.
  if (m_profileImageTag == -1) return;
  // Uses the manager only if one already exists; the tag is cleared either way.
  if (TKProfileImageManager* pictures = TKProfileImageManager::existingInstance())
    pictures->resetDelegateForTag(m_profileImageTag);
  m_profileImageTag = -1;
}

void TKTreeRevivalNotifier::setHelperFacebookImage(const std::string& friendSocialId, const std::string& treeClientId) {
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
  // One open request per bubble: an earlier one would otherwise stay registered after it goes.
  withdrawRegistration();
  KWRef<TKProfileImageDelegateInfo> info =
      KWRef<TKProfileImageDelegateInfo>::adopt(new TKProfileImageDelegateInfo(treeClientId, this));
  // The tag has to exist before the texture is asked for, since the request below is made under
  // it; it is also kept for withdrawing the registration later.
  m_profileImageTag = pictures->setDelegateAndGetTag(info.get());
  engine::Texture2D* texture = pictures->getTextureForId(friendSocialId, m_profileImageTag);
  // Applies the result at once. With a null texture this shows the default picture, and the
  // registration made above stays open under its tag.
  updateImageTextureForId(friendSocialId, treeClientId, texture);
}

void TKTreeRevivalNotifier::updateImageTextureForId(const std::string&, const std::string& treeClientId,
                                                    engine::Texture2D* texture) {
  if (!helperImage_) return;
  if (!texture) texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
  if (!TKTreeRevivalManager::getTreeByCID(treeClientId)) return;
  if (!texture) return;
  helperImage_->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  helperImage_->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}
