// TKNewsModel: one entry of the newspaper: the advertised good, the seller (id, name and social
// network id, the id also picking the entry's default picture), the batch's coin price and its
// quantity. Read from an advert of the server's newspaper list, or made by the newspaper's video
// offer for a character of the catalogue.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKNewsModel : public KWObject {
 public:
  TKNewsModel() = default;
  TKNewsModel(const std::string& metaId, const std::string& userId, const std::string& userName, uint32_t price,
              uint16_t quantity, const std::string& fbUserId)
      : m_metaId(metaId), m_userId(userId), m_userName(userName), m_fbUserId(fbUserId), m_price(price),
        m_quantity(quantity) {}

  // Reads one advert map; false rejects it (no price, item key or seller). An advert without a
  // name shows the game's name.
  bool populate(KWMap* advert);

  std::string getMetaId() const { return m_metaId; }
  std::string getUserId() const { return m_userId; }
  std::string getUserName() const { return m_userName; }
  std::string getfbUserId() const { return m_fbUserId; }
  uint32_t getPrice() const { return m_price; }
  uint16_t getQuantity() const { return m_quantity; }

 private:
  std::string m_metaId;
  std::string m_userId;
  std::string m_userName;
  std::string m_fbUserId;
  uint32_t m_price = 0;
  uint16_t m_quantity = 0;
};
