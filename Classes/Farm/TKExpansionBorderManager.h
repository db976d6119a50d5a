// TKExpansionBorderManager: the rings of border stones around locked land, kept per area by the
// client id of the area's model. A ring is drawn when the area's sprite is made and removed when
// the area is unlocked or the farm scene is reset. Engine thread only.
#pragma once

#include <string>

#include "GridPoint.h"
#include "GridSize.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKUIObject;

class TKExpansionBorderManager : public KWObject {
 public:
  // Made on first use.
  static TKExpansionBorderManager* sharedExpansionBorderManager();
  // Removes every ring and drops the shared instance.
  static void purgeSharedInstance();

  // Draws the ring of the area on the main layer; a ring already drawn for the area is removed
  // first. Nothing for null.
  void drawBorderAroundObject(TKUIObject* area);
  // Removes the area's ring; false for null or an area without ring.
  bool removeBordeFromObject(TKUIObject* area);
  bool removeBorderByCID(const std::string& clientId, GridPoint location, GridSize size);
  void removeAllBorders();

  // The stones of the area's ring (an engine array of TKUIExpansionBorder), or null.
  engine::Array* getBordersForCID(const std::string& clientId) const;

 private:
  TKExpansionBorderManager();
  ~TKExpansionBorderManager() override;

  engine::RefPtr<engine::Dictionary> m_borders;
};
