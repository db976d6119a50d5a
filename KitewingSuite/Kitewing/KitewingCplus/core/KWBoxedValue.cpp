// The "%g" string form shared by the floating boxed values.
#include "KWBoxedValue.h"

#include <cstdio>

std::string KWBoxedText::general(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
