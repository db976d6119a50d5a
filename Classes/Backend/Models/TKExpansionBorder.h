// TKExpansionBorder: one stone tile of the ring around locked land, with its own footprint.
#pragma once

#include <string>

#include "TKObject.h"

class TKExpansionBorder : public TKObject {
 public:
  TKExpansionBorder() = default;
  TKExpansionBorder(const std::string& clientId, GridPoint location, const std::string& storeKey)
      : TKObject(clientId, location, storeKey, kObjectTypeExpansionBorder) {}

  GridSize getSize() override { return makeGridSize(m_width, m_height); }
  tk_kObjectType getObjectType() override { return kObjectTypeExpansionBorder; }
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;

  void setSize(int width, int height) {
    m_width = width;
    m_height = height;
  }

 private:
  int m_width = 1;
  int m_height = 1;
};
