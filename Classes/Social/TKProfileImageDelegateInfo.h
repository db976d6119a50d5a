// TKProfileImageDelegateInfo: one registration at the profile-image manager: a text that comes
// back with the picture and the consumer to tell, watched (it may go before the picture comes).
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Ref.h"

class TKProfileImageDelegate;

class TKProfileImageDelegateInfo : public KWObject {
 public:
  TKProfileImageDelegateInfo(const std::string& tag, TKProfileImageDelegate* consumer);

  const std::string& getTag() const { return m_tag; }
  // The consumer, or null once it has gone.
  TKProfileImageDelegate* getDelegate() const { return m_delegate.get(); }

 private:
  std::string m_tag;
  // A consumer that is no engine object drops its registration (resetDelegateForTag) before it
  // goes.
  engine::WeakPtr<TKProfileImageDelegate> m_delegate;
};
