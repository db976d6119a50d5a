// TKFarmStatsPopup: the farm statistics popup. Here so far: the popup its callers open
// (getInstance) with what they pass, as the layout reader makes it (create and init); not built
// yet: its layout document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKFarmStatsPopup : public TKBasePopUp {
 public:
  // A new popup (autoreleased); the flag says the new-like mark was shown.
  static TKFarmStatsPopup* getInstance(bool likeMarkShown);
  // A new, initialised node (autoreleased), or none.
  static TKFarmStatsPopup* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  bool getLikeMarkShown() const { return m_likeMarkShown; }

 private:
  bool m_likeMarkShown = false;
};
