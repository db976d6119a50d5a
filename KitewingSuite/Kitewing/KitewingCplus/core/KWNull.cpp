// The boxed absence of a value.
#include "KWNull.h"

int16_t KWNull::getCID() const { return kKWClassIdNull; }
