// The configuration reply's game constants.
#include "TKConfigObject.h"

#include "TKGameConstants.h"

void TKConfigObject::populateCustomObj(KWMap* reply) {
  if (reply) TKGameConstants::sharedGameConstants()->populateCustomObj(reply);
}
