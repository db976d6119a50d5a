// A boxed bool: class id 11, string form 1 or 0; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWBool : public KWBoxedValue<bool, kKWClassIdBool> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
