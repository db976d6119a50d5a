// A boxed 64-bit double: class id 16, string form "%g"; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWDouble : public KWBoxedValue<double, kKWClassIdDouble> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
