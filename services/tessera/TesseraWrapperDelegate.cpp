/*
 * Ties a delegate's destruction to the shared wrapper that may still point at it.
 */
#include "TesseraWrapperDelegate.h"

#include "TesseraX.h"

TesseraWrapperDelegate::~TesseraWrapperDelegate() { TesseraX::delegateDestroyed(this); }
