// A boxed signed 64-bit integer: class id 18, string form signed decimal; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWLongLong : public KWBoxedValue<int64_t, kKWClassIdLongLong> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
