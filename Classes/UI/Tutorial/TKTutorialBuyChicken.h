// TKTutorialBuyChicken: the tutorial card of buying a chicken. Here so far: the node the layout
// reader makes (create and init) and the card the tutorial asks for, holding its layout file's
// name and title. Not built yet: its layout document, members and behaviour.
#pragma once

#include <string>

#include "platform/engine/Layer.h"

class TKTutorialBuyChicken : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialBuyChicken* create();
  // A new card (autoreleased, not yet added) for the step's layout file and localised title.
  static TKTutorialBuyChicken* getInstance(const std::string& layoutFile, const std::string& title);
  bool init() override;

  const std::string& getLayoutFile() const { return m_layoutFile; }
  const std::string& getTitle() const { return m_title; }

 private:
  std::string m_layoutFile;
  std::string m_title;
};
