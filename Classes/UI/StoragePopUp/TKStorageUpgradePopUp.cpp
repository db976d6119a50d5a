// TKStorageUpgradePopUp: creation.
#include "TKStorageUpgradePopUp.h"

#include "KWMap.h"
#include "TKUIObject.h"

TKStorageUpgradePopUp* TKStorageUpgradePopUp::create() { return engine::createAutoreleased<TKStorageUpgradePopUp>(); }

bool TKStorageUpgradePopUp::init() { return TKBasePopUp::init(); }

void TKStorageUpgradePopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKStorageUpgradePopUp::updateUiForStorageType(TKUIObject* object, KWMap* requirements) {
  m_object = engine::RefPtr<TKUIObject>::retain(object);
  m_requirements = KWRef<KWMap>::retain(requirements);
}
