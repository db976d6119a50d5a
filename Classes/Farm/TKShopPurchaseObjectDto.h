// TKShopPurchaseObjectDto: an item bought in the build shop and dropped on the farm while its
// price is checked. It is the shortage popup's calling layer: when the popup ends it finishes or
// abandons the drop. Never drawn.
#pragma once

#include "GridPoint.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/Common/TKObjectTypes.h"

class VGObject;

class TKShopPurchaseObjectDto : public TKLayer {
 public:
  TKShopPurchaseObjectDto(VGObject* item, tk_kObjectType type, GridPoint point)
      : m_item(item), m_type(type), m_point(point) {}

  VGObject* getVgObject() const { return m_item; }
  tk_kObjectType getPurchaseObjectType() const { return m_type; }
  GridPoint getModelPoint() const { return m_point; }

  int getObjectType() override { return kObjectTypeShop; }
  void draw() override {}
  // bought: finish the drop of the moving object as paid; not bought: take the moving object off
  // the layer and drop the pending purchase.
  void resourceNeededCallback(bool bought, int gemsPaid) override;

 private:
  VGObject* m_item;  // a catalogue row; the catalogue holds it
  tk_kObjectType m_type;
  GridPoint m_point;
};
