// The boxed absence of a value: class id 10, empty string form, never ordered against itself.
#pragma once

#include <cstdint>

#include "KWClassId.h"
#include "KWObject.h"

class KWNull : public KWObject {
 public:
  KWNull() = default;
  int16_t getCID() const override;
};
