/*
 * Detaches a dying delegate from the wrapper, so later reports skip it.
 */
#include "SLCSocialWrapperDelegate.h"

#include "SLCSocialWrapper.h"

SLCSocialWrapperDelegate::~SLCSocialWrapperDelegate() { SLCSocialWrapper::delegateDestroyed(this); }
