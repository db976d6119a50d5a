// The configuration reply's game constants.
#include "TKConfigObject.h"

#include "Classes/Constants/TKGameConstants.h"

void TKConfigObject::populateCustomObj(KWMap* reply) {
  if (reply) TKGameConstants::sharedGameConstants()->populateCustomObj(reply);
}
