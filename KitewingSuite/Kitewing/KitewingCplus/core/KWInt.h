// A boxed signed 32-bit integer: class id 13, string form signed decimal; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWInt : public KWBoxedValue<int32_t, kKWClassIdInt> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
