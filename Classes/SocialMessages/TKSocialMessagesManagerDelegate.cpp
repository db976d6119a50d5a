// TKSocialMessagesManagerDelegate: a going delegate withdraws itself from the manager.
#include "TKSocialMessagesManagerDelegate.h"

#include "TKSocialMessageManager.h"

TKSocialMessagesManagerDelegate::~TKSocialMessagesManagerDelegate() { TKSocialMessageManager::forgetDelegate(this); }
