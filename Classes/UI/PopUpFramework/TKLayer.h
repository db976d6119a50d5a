// TKLayer: the base of the layers bound to a farm or feature object (every farm object sprite,
// walking characters, train, mole mine, object-bound popups). The popup manager never removes one.
#pragma once

#include "TKBasePopUp.h"

class TKObject;

class TKLayer : public TKBasePopUp {
 public:
  void removePopUp() override {}

  // The model the layer stands for; none in the base.
  virtual TKObject* getobjectModel() { return nullptr; }
  // The layer's object type.
  virtual int getObjectType() = 0;
  // After a shortage popup: true and the gems paid when the missing items were bought, false
  // and 0 when it was closed without buying.
  virtual void resourceNeededCallback(bool bought, int gemsPaid);
};
