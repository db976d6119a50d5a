// TKNpcVisitorManager: the walking visitors of one farm and their offers. It loads them from the
// game state, shows them on the own farm, tops them up to "max_npc" with staggered arrivals,
// chooses each visitor's kind, good, quantity and coins, and carries out the trade. One per game
// state; every change of a visitor goes to the change set as object type 28.
#pragma once

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKNpcVisitorModel.h"
#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKNpcVisitorUI;
class TKVGNpcVisitor;

enum tk_kNPCVisitorsOrderTradeType {
  kNPCVisitorsTradeAccept = 1,
  kNPCVisitorsTradeDecline = 2,
};

class TKNpcVisitorManager : public engine::Ref {
 public:
  static constexpr int kVisitorStore = 2;
  static constexpr int kVisitorCategory = 8;
  // The kind a top-up falls back to when every kind is on the farm.
  static constexpr const char* kFallbackVisitorKey = "2_8_2";
  // The data pack holding the goods files "NPC_<n>.json".
  static constexpr const char* kGoodsPackKey = "2_4_8";
  static constexpr const char* kGoodsFilePrefix = "NPC";
  static constexpr const char* kTradeReason = "NPCVISITOR";
  static constexpr int kRandomSalt = 123;
  static constexpr int kSpotCount = 6;
  static const GridPoint kSpots[kSpotCount];

  // Both paths built, no visitors, no coins range, no candidate goods.
  TKNpcVisitorManager();
  ~TKNpcVisitorManager() override;

  // A model per map of the array, each on a free spot (saved spots are not kept). An element that
  // is no map rejects the array (false); one without "cid" or "meta_id", or of a kind the
  // catalogue lacks, is skipped with a log line.
  bool loadArrayFromServer(KWArray* entries);
  // A node per model, its arrival scheduled; then the top-up.
  void loadNPCs();
  // Adds visitors up to "max_npc" from "unlock_level" on, their delays adding up; none without a
  // free spot.
  void schedualNewNPC();
  // Creates, records and shows one visitor arriving delay seconds from now on a free spot;
  // nothing below "unlock_level" or without a free spot.
  void generateNpc(const std::string& cid, int delay, const std::string& fallbackKind);
  // The visitor's node with the paths and its kind's speed, its arrival scheduled; kept until
  // the next reset. The position is not used.
  void displayNPCCharactor(TKNpcVisitorModel* model, int position);
  // Chooses the good, quantity and coins of a visitor and records it. A visitor for whom no good
  // is priced above 0 or no quantity of at least 1 is found asks nothing (its item stays empty).
  void updateVisitorWithRequestedItem(TKNpcVisitorModel* model);
  // Accept: the goods are taken first; only then the coins, the drop, the flight, the xp and
  // quest action 17. Either way a replacement with the same client id comes onto the same spot,
  // all in one posting bracket.
  void doTradeWithNPCVisitor(TKNpcVisitorModel* model, tk_kNPCVisitorsOrderTradeType trade, float walkOutSeconds);
  // A free spot picked at random, or (-1, -1).
  GridPoint getAvailaleNPCPosition() const;
  // Takes every visitor node off the farm, its arrival cancelled; the models stay.
  void resetNPCVisitor();
  void unscheduleNPCGeneration() {}

  // Replaces the listed model with the same client id, else appends.
  void addObject(TKNpcVisitorModel* model);
  KWArray* getNPCVisitors() const { return m_models.get(); }
  int getCurrentNPCCount() const { return m_models ? m_models->count() : 0; }
  // "1" for no visitors, else the count plus one.
  std::string getNPCCID() const;
  // A kind of store 2, category 8 that no listed visitor has, at random; "" when none is left.
  std::string getVisitorKey() const;
  // Success with the kind's success rate in percent, else failed.
  tk_kNPCVisitorsOrderType getOrderResult(const std::string& kind) const;
  int getNPCUnlockLevel() const { return constant("unlock_level"); }
  int getNPCXPAwarded() const { return constant("xp_awarded"); }
  KWArray* getGoingPath() const { return m_goingPath.get(); }
  KWArray* getComingPath() const { return m_comingPath.get(); }
  const std::vector<engine::RefPtr<TKNpcVisitorUI>>& getVisitorNodes() const { return m_nodes; }

  // Steps of the choice of goods.
  // The "coins_awarded" entry whose "<low>_<high>" range holds the level, the keys visited in
  // string order; the last key's entry when none does. Null without the group.
  KWMap* getCoinsMapForOneNPCForLevel(int level) const;
  void assembleItemProbabilityMapForCurrentLevel(TKNpcVisitorModel* model);
  // Drops the goods whose version range leaves out the app's version.
  void applyFilterVersionBasedOnMap(KWMap* map) const;
  // Drops goods not held, and those whose whole stock is worth less than "min_coins" (success)
  // or more than "max_coins" (failed).
  void filterProbabilityMap(KWMap* map, TKNpcVisitorModel* model) const;
  // Drops the goods other visitors ask for and, with the stock check, those not held.
  void removeAlreadyDemandedItem(KWMap* map, bool stockCheck) const;
  std::string getDemandedItemKey() const { return getRandomKeyFromProbabilityMap(m_candidates.get()); }
  // A weighted pick (weights that are no numbers count 0); "0" for weights summing to 0, "" for
  // no map or no key.
  static std::string getRandomKeyFromProbabilityMap(KWMap* map);
  // The good's max sell price times the kind's coin multiplier; -1 without a row for either.
  double getPricePerItem(const std::string& kind, const std::string& item) const;
  // Units asked for at the unit price; 0 for a price of 0 or less; -1 for a success offer whose
  // stock is below the minimum.
  int getCountForDemandedItem(const std::string& item, double price, tk_kNPCVisitorsOrderType type) const;
  KWMap* getCandidateGoods() const { return m_candidates.get(); }
  bool isOrderSwitched() const { return m_orderSwitched; }

 private:
  // A key of "npc_constants", -1 when missing.
  int constant(const char* key) const;
  static KWMap* npcConstants();
  static int playerLevel();
  static TKVGNpcVisitor* kindRow(const std::string& kind);
  // The level's table of the goods file, version- and price-filtered; null when unreadable.
  KWRef<KWMap> readLevelTable(int level, TKNpcVisitorModel* model) const;
  void switchToFailed(TKNpcVisitorModel* model);
  void generateNpcAt(const std::string& cid, int delay, const std::string& fallbackKind, GridPoint spot);
  // Pays an accepted offer whose goods were taken.
  void payTrade(TKNpcVisitorModel* model);

  KWRef<KWArray> m_models;
  // Every node made and not yet reset; retained.
  std::vector<engine::RefPtr<TKNpcVisitorUI>> m_nodes;
  KWRef<KWArray> m_comingPath;
  KWRef<KWArray> m_goingPath;
  KWRef<KWMap> m_coinsRange;
  KWRef<KWMap> m_candidates;
  bool m_orderSwitched = false;
};
