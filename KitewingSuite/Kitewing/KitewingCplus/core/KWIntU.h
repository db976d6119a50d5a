// A boxed unsigned 32-bit integer: class id 14, string form unsigned decimal; it never changes after construction.
#pragma once

#include "KWBoxedValue.h"

class KWIntU : public KWBoxedValue<uint32_t, kKWClassIdIntU> {
 public:
  using KWBoxedValue::KWBoxedValue;
};
