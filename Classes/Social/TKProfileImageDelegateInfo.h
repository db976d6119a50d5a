// TKProfileImageDelegateInfo: one registration at the profile-image manager: a text that comes
// back with the picture and the consumer to tell (not retained: it withdraws its registration
// when it goes).
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKProfileImageDelegate;

class TKProfileImageDelegateInfo : public KWObject {
 public:
  TKProfileImageDelegateInfo(const std::string& tag, TKProfileImageDelegate* consumer);

  const std::string& getTag() const { return m_tag; }
  TKProfileImageDelegate* getDelegate() const { return m_delegate; }

 private:
  std::string m_tag;
  // Not retained: the consumer drops its registration (resetDelegateForTag) before it goes; it
  // may be any object, not only a reference-counted one.
  TKProfileImageDelegate* m_delegate;
};
