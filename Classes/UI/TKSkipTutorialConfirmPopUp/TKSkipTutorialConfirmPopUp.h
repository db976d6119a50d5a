// TKSkipTutorialConfirmPopUp: the confirmation before the tutorial is skipped. Here so far: the
// popup its callers open (getInstance) with what they pass, as the layout reader makes it (create
// and init); not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "TKBasePopUp.h"

class TKSkipTutorialConfirmPopUp : public TKBasePopUp {
 public:
  // A new popup (autoreleased) with the message, or none.
  static TKSkipTutorialConfirmPopUp* getInstance(const std::string& message);
  // A new, initialised node (autoreleased), or none.
  static TKSkipTutorialConfirmPopUp* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  const std::string& getMessage() const { return m_message; }

 private:
  std::string m_message;
};
