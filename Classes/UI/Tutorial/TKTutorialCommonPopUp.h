// TKTutorialCommonPopUp: the tutorial's common card popup. Here so far: the node the layout reader
// makes (create and init) and the card the tutorial asks for, holding its layout file's name and
// title. Not built yet: its layout document, members and behaviour, and what it undoes when
// removed.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKTutorialCommonPopUp : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialCommonPopUp* create();
  // A new card (autoreleased, not yet added) for the step's layout file and localised title.
  static TKTutorialCommonPopUp* getInstance(const std::string& layoutFile, const std::string& title);
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;

  const std::string& getLayoutFile() const { return m_layoutFile; }
  const std::string& getTitle() const { return m_title; }

 private:
  std::string m_layoutFile;
  std::string m_title;
};
