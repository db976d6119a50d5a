// TKUnfriendConfirm: asks the player to confirm that a game friend is removed; confirming closes it
// and asks the message reader that opened it to send the unfriend request. Read from
// "TKUnfriendConfirm.ccbi".
#pragma once

#include <string>

#include "Classes/UI/Common/TKWarningConfirm.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKReadSocialMessagePopUp;

class TKUnfriendConfirm : public TKWarningConfirm<TKUnfriendConfirm> {
 public:
  // The confirmation for the friend's display name, calling back the reader (watched, may be
  // none); autoreleased and not shown. None when the document gives none.
  static TKUnfriendConfirm* getInstance(TKReadSocialMessagePopUp* reader, const std::string& name);

  void closeButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  void cancelButtonPressed(engine::Ref* sender);
  // Off the parent; the reader's buttons work again.
  void removePopUp() override;

  TKReadSocialMessagePopUp* getReader() const { return reader.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

 private:
  engine::WeakPtr<TKReadSocialMessagePopUp> reader;
};
