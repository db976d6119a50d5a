// TKOrientedObject: the model base of farm objects the player can turn (makers, storages, the
// roadside stall, decorations, what grows): it keeps the orientation and reads it from the server.
#pragma once

#include <string>

#include "TKObject.h"

class TKOrientedObject : public TKObject {
 public:
  using TKObject::TKObject;

  tk_kObjectOrientation getOrientation() override { return m_orientation; }
  void setOrientation(tk_kObjectOrientation orientation) override { m_orientation = orientation; }

 protected:
  // "orientation" holds one of the four; a missing, -1 or unknown value reads as 0.
  void readOrientation(KWMap* map);

  tk_kObjectOrientation m_orientation = kObjectOrientation0;
};
