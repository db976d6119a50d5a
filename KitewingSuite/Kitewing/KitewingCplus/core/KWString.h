// A boxed byte string; it never changes after construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWString : public KWObject {
 public:
  explicit KWString(std::string value) : m_value(std::move(value)) {}
  explicit KWString(const char* value) : m_value(value ? value : "") {}
  KWString(const char* bytes, size_t length) : m_value(bytes, length) {}

  int16_t getCID() const override;
  std::string toStr() const override;
  // Points to the std::string.
  const void* getDynValue() const override;
  // Texts order as zero-terminated byte strings; caseSensitive false folds ASCII letters only.
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

  // The text, valid while this object lives; containers and the JSON printer read it here.
  virtual const std::string& getValue() const;

 private:
  const std::string m_value;
};
