/*
 * Ties a requester's destruction to the friend-code managers that may still point at it.
 */
#include "TesseraNetworkDelegate.h"

#include "TesseraFriendCodeManager.h"

TesseraNetworkDelegate::~TesseraNetworkDelegate() { TesseraFriendCodeManager::delegateDestroyed(this); }
