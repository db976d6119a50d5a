// A boxed long, 32-bit as on the target: class id 17, string form signed decimal; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWLong : public KWBoxedValue<int32_t, kKWClassIdLong> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
