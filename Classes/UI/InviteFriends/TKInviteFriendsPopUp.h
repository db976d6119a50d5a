// TKInviteFriendsPopUp: the invite hub. Here so far: the node the layout reader makes (create and
// init) and the entry that shows it; not built yet: its layout document, members and behaviour,
// and what it undoes when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKInviteFriendsPopUp : public TKBasePopUp {
 public:
  // The popup ready for the popup manager (autoreleased); for now the bare node of create().
  static TKInviteFriendsPopUp* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKInviteFriendsPopUp* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
