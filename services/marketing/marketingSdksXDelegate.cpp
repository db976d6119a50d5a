// The delegate withdraws itself when it goes, so no late ads report reaches freed memory.
#include "marketingSdksXDelegate.h"

#include "marketingSdksX.h"

marketingSdksXDelegate::~marketingSdksXDelegate() {
  marketingSdksX* wrapper = marketingSdksX::sharedInstance();
  if (wrapper->getDelegate() == this) wrapper->invalidateDelegate();
}
