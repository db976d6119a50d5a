// TKCCArray: an engine object that carries one KWArray, lent and not retained, so it can travel
// where an engine object is expected.
#pragma once

#include "platform/engine/Ref.h"

class KWArray;

class TKCCArray : public engine::Ref {
 public:
  explicit TKCCArray(KWArray* array) : m_array(array) {}
  KWArray* getKWArray() const { return m_array; }

 private:
  KWArray* m_array;  // lent: the sender keeps it alive while this travels
};
