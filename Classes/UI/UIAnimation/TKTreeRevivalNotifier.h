// TKTreeRevivalNotifier: the bubble over a withered tree ("TKTreeRevivalNotifier.ccbi"): a
// need-help sign while help is asked, then the helping friend's name and profile picture, and a
// message icon once the owner has seen the revival. The picture is fetched through the
// profile-picture manager; the bubble holds at most one registration there and withdraws it
// when it goes.
#pragma once

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTreeRevivalNotifier : public engine::Node,
                              public engine::SelectorResolver,
                              public KWLayoutMembers,
                              public TKProfileImageDelegate {
 public:
  // The bubble read from its document and set up for the help state (autoreleased).
  static TKTreeRevivalNotifier* getInstance(const std::string& friendName, const std::string& friendSocialId,
                                            const std::string& treeClientId, tk_kHelpType help);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKTreeRevivalNotifier* create();
  ~TKTreeRevivalNotifier() override;

  // Moves the bubble to a new help state; help 4, and help 2 while visiting a neighbour, take
  // it off its parent.
  void updateHelpNotifiaction(const std::string& friendName, const std::string& friendSocialId,
                              const std::string& treeClientId, tk_kHelpType help, tk_kGameMode mode);
  // Asks for the friend's picture, replacing the bubble's earlier request.
  void setHelperFacebookImage(const std::string& friendSocialId, const std::string& treeClientId);
  // Shows a delivered picture (none: the default one) while the tree is still on the farm.
  void updateImageTextureForId(const std::string& id, const std::string& treeClientId,
                               engine::Texture2D* texture) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  // The registration at the profile-picture manager, or -1.
  int getProfileImageTag() const { return m_profileImageTag; }
  engine::Sprite* getHelped() const { return helped_.get(); }
  engine::Sprite* getNeedHelp() const { return needHelp_.get(); }
  engine::Node* getHelperNode() const { return helperNode_.get(); }
  engine::LabelTTF* getHelperName() const { return helperName_.get(); }
  engine::Sprite* getHelperImage() const { return helperImage_.get(); }
  engine::Sprite* getMessageIcon() const { return messageIcon_.get(); }

 private:
  void showHelper(const std::string& friendName, const std::string& friendSocialId, const std::string& treeClientId);
  void showPicture(const std::string& friendSocialId, const std::string& treeClientId);
  void withdrawRegistration();

  KW_LAYOUT_MEMBER(engine::Sprite, helped_);
  KW_LAYOUT_MEMBER(engine::Sprite, needHelp_);
  KW_LAYOUT_MEMBER(engine::Node, helperNode_);
  KW_LAYOUT_MEMBER(engine::Sprite, helpNeeded_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, helperName_);
  KW_LAYOUT_MEMBER(engine::Sprite, helperImage_);
  KW_LAYOUT_MEMBER(engine::Sprite, messageIcon_);
  int m_profileImageTag = -1;
};
