// TKProfileImageDelegateInfo: construction.
#include "TKProfileImageDelegateInfo.h"

#include "TKProfileImageDelegate.h"

// Ties a consumer's text to a watched pointer, so a registration never owns its consumer.
TKProfileImageDelegateInfo::TKProfileImageDelegateInfo(const std::string& tag, TKProfileImageDelegate* consumer)
    : m_tag(tag), m_delegate(consumer) {}
