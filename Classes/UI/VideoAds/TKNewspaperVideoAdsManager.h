// TKNewspaperVideoAdsManager: the newspaper's video offer, asked by the newspaper each time it
// builds its view: whether to list the offer now (a video is available, the catalogue has
// characters and an offer row, and the offer's spawn interval has passed since the player last
// dismissed or used it), the entry a character presents, the offer's sentence, and the start of
// the next interval. One instance for the life of the process; its character list is filled
// again whenever the catalogue was read again, so it never holds rows of an earlier catalogue.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/UI/Common/TKVideoOfferItem.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKVideoAdsNewspaperModel.h"
#include "platform/engine/Ref.h"

class VGObject;

class TKNewspaperVideoAdsManager : public engine::Ref {
 public:
  // The picture ids of the first four characters.
  static constexpr const char* kCharacterUserIds[] = {"50", "55", "60", "65"};

  static TKNewspaperVideoAdsManager* getSharedInstance();
  // Frees the manager (tests); the next getSharedInstance starts afresh.
  static void purgeSharedInstance();

  // Whether the newspaper lists the offer now; draws a new offer each time.
  bool isVideoAdAvailable();
  // The entry for the newspaper's first cell, presented by a random character; none without one.
  KWRef<TKNewsModel> checkAndGetRendomBot();
  // A random character of the list (lent), setting the user id for the first four; none for an
  // empty list.
  TKVGNpcVisitor* getRendomNPCCharacter();
  kItemType getItemType() const { return videoOfferItemTypeForKey(m_metaId); }
  int32_t getItemQuantity() const { return m_itemQuantity; }
  std::string getMetaID() const { return m_metaId; }
  std::string getEventName() const { return m_eventName; }
  std::string getUserId() const { return m_userId; }
  // "FREE_ITEMS_TEXT" with the quantity and the good's name; empty for a good the offers do not pay.
  std::string getText() const;
  // The offer's interval starts now; the time goes with the player's state.
  void updateLastSpawnTime();
  // Fills the character list from catalogue category 8 of store 2, in its order.
  void loadBots();

  TKVideoAdsNewspaperModel* getOffer() const { return m_offer.get(); }
  int getCharacterCount() const { return m_characters ? m_characters->count() : 0; }

 private:
  TKNewspaperVideoAdsManager();
  // Fills the list again when the catalogue now holds another category 8.
  void refreshBots();

  KWRef<KWArray> m_characters;
  KWRef<VGObject> m_charactersCategory;
  std::string m_eventName;
  std::string m_userId;
  std::string m_metaId;
  int32_t m_itemQuantity = 0;
  KWRef<TKVideoAdsNewspaperModel> m_offer;
};
