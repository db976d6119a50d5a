// The delegate withdraws itself when it goes, so no late reward report reaches freed memory.
#include "nGageXDelegate.h"

#include "nGageX.h"

nGageXDelegate::~nGageXDelegate() {
  nGageX* wrapper = nGageX::sharedInstance();
  if (wrapper->getDelegate() == this) wrapper->setDelegate(nullptr);
}
