// TKVideoAdsTicketModel: the saved state of the player's one video ticket (object type 43, the
// change-set section "video_ads_ticket"): its colour, whether it is on the farm and when the last
// one left it, with the catalogue row of its colour ("2_12_1" yellow, "2_12_2" red). The location
// is where the ticket stands now and is not saved.
#pragma once

#include <cstdint>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKVGVideoAdsTicket.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

enum kVideoAdsTicketStatus {
  kVideoAdsTicketStatusOff = 0,     // no ticket on the farm
  kVideoAdsTicketStatusPlaced = 1,  // the ticket stands on the farm
};

class TKVideoAdsTicketModel : public TKObject {
 public:
  // Where a ticket that is not on the farm is.
  static constexpr int kNoCell = -99;
  static constexpr const char* kYellowKey = "2_12_1";
  static constexpr const char* kRedKey = "2_12_2";

  // Yellow, off the farm, never spawned, no row.
  TKVideoAdsTicketModel();
  // A saved record: "last_spawn_time" (negative counts as 0), "ticket_status", and for a ticket
  // on the farm "ticket_type_id"; a ticket off the farm, or of an unknown colour, draws its colour.
  explicit TKVideoAdsTicketModel(KWMap* map);
  TKVideoAdsTicketModel(const TKVideoAdsTicketModel& other);

  GridPoint getLocation() override { return m_location; }
  tk_kObjectType getObjectType() override { return kObjectTypeVideoAdsTicket; }
  // The row's picture whatever the orientation (autoreleased); "" without a row.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // A new map: "cid" "1", "ticket_type_id", "last_spawn_time", "ticket_status".
  KWMap* getMapR() override;

  int32_t getLastSpawnTime() const { return m_lastSpawnTime; }
  int32_t getSpawnInterval() const { return m_spawnInterval; }
  kVideoAdsTicketType getTicketType() const { return m_type; }
  kVideoAdsTicketStatus getTicketStatus() const { return m_status; }
  // Last spawn time plus the spawn interval; a sum past the 32-bit clock stays at its end.
  int32_t getSpawnTimeStamp() const;
  // The row's reward_gems; 0 without a row.
  int32_t getRewardGims() const;
  // The analytics name of the ticket's video.
  const char* getEventName() const;
  TKVGVideoAdsTicket* getRow() const { return m_row.get(); }

  void setLastSpawnTime(int32_t time) { m_lastSpawnTime = time < 0 ? 0 : time; }
  void setTicketStatus(kVideoAdsTicketStatus status) { m_status = status; }
  // Sets the cell and the status, and records the model.
  void updateTicketLocation(GridPoint location, kVideoAdsTicketStatus status);
  // Sets colour, status and last spawn time, takes the ticket off its cell, and records the model.
  void updateValues(kVideoAdsTicketType type, kVideoAdsTicketStatus status, int32_t lastSpawnTime);
  // Draws a colour by the two rows' weights: red when its weight is at least a draw from 0 to the
  // sum of both; yellow when a row is missing.
  static kVideoAdsTicketType selectTicketType();
  // Draws a colour, binds its row and records the model with it.
  void SetMetaObject();

  // Both colour rows are in the catalogue: without them there is no ticket.
  static bool haveTicketRows();

 private:
  void bindRow(kVideoAdsTicketType type);

  int32_t m_lastSpawnTime = 0;
  int32_t m_spawnInterval = 0;
  kVideoAdsTicketType m_type = kVideoAdsTicketTypeYellow;
  kVideoAdsTicketStatus m_status = kVideoAdsTicketStatusOff;
  KWRef<TKVGVideoAdsTicket> m_row;
};
