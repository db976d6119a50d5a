// A boxed signed 16-bit integer: class id 12, string form signed decimal; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWShort : public KWBoxedValue<int16_t, kKWClassIdShort> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
