// KWInAppCWrapperDelegate: leaving the purchase bridge on destruction.
#include "KWInAppCWrapperDelegate.h"

#include "KWInAppCWrapper.h"

KWInAppCWrapperDelegate::~KWInAppCWrapperDelegate() { KWInAppCWrapper::sharedInstance()->removeDelegate(this); }
