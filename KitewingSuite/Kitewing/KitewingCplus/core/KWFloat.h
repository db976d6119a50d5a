// A boxed 32-bit float: class id 15, string form "%g"; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWFloat : public KWBoxedValue<float, kKWClassIdFloat> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
