// TKTrainNextOrdersPopUp: the popup of the next train orders. The least form: its making and
// refresh entry points and its registration with the manager of the farm shown while it exists;
// not built yet: its layout document, members, cells, countdown and buy-now button.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKTrainNextOrdersPopUp : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTrainNextOrdersPopUp* create();
  // The popup, not yet shown (autoreleased); the manager of the farm shown holds it as open.
  static TKTrainNextOrdersPopUp* getInstance();
  bool init() override;
  // Shows the next run's orders again; there is nothing to show yet.
  void initView() {}
  // Takes the popup off its parent and off its manager.
  void removePopUp() override;
};
