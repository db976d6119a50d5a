// TKSettingLayer: the settings popup. Here so far: the popup its callers open (getInstance) with
// what they pass, as the layout reader makes it (create and init); not built yet: its layout
// document, members and behaviour.
#pragma once

#include "TKBasePopUp.h"

class TKSettingLayer : public TKBasePopUp {
 public:
  // A new popup (autoreleased), or none.
  static TKSettingLayer* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKSettingLayer* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
