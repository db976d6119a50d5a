// TKSocialMessagesManagerDelegate: the interface's one out-of-line member.
#include "TKSocialMessagesManagerDelegate.h"

TKSocialMessagesManagerDelegate::~TKSocialMessagesManagerDelegate() = default;
