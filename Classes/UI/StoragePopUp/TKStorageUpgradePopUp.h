// TKStorageUpgradePopUp: the barn, silo and land upgrade popup. Here so far: the node the layout
// reader makes (create and init), and the object and needed items it is opened for; not built
// yet: its layout document, members and behaviour, and what it undoes when removed.
#pragma once

#include "KWMap.h"
#include "KWRef.h"
#include "TKBasePopUp.h"
#include "TKUIObject.h"
#include "engine/Ref.h"

class TKStorageUpgradePopUp : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKStorageUpgradePopUp* create();
  // The popup to show (autoreleased), or none.
  static TKStorageUpgradePopUp* getInstance() { return create(); }
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;

  // The object to upgrade or unlock and its needed items (item key -> count); both kept while
  // the popup lives.
  void updateUiForStorageType(TKUIObject* object, KWMap* requirements);
  TKUIObject* getObject() const { return m_object.get(); }
  KWMap* getRequirements() const { return m_requirements.get(); }

 private:
  engine::RefPtr<TKUIObject> m_object;
  KWRef<KWMap> m_requirements;
};
