// TKOrderTemplateController: assembles new truck orders from the order tables: the kinds of a
// batch, the client, the goods and counts, and the rewards; the tutorial's first order is fixed.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKOrdersModel;
class TKOrderTemplateManager;
class TKVGOrderClient;

class TKOrderTemplateController : public KWObject {
 public:
  // The order clients' catalogue rows: store 2, category 7.
  static constexpr int kClientStore = 2;
  static constexpr int kClientCategory = 7;
  // The one good of the tutorial's first order.
  static constexpr const char* kTutorialProduct = "3_4_2";
  static constexpr int kTutorialCoins = 3;
  static constexpr int kTutorialXps = 2;

  TKOrderTemplateController() = default;

  // New array of count new orders; null when the board already holds the level's order count,
  // unless the batch replaces an order that just left the board.
  KWArray* generateNewOrdersR(int count, bool replacing = false);
  // One new order (caller releases); kindWeights loses the kinds it takes.
  TKOrdersModel* generateNewOrderR(TKOrderTemplateManager* manager, KWArray* clients, int kindCount,
                                   KWMap* kindWeights, int level);
  // A client no order on the board has, uniformly; the first row on an empty board; null without
  // rows.
  TKVGOrderClient* getRamdomClientFromArray(TKOrderTemplateManager* manager, KWArray* clients);
  // New order: one "3_4_2", 3 coins, 2 experience.
  TKOrdersModel* getDefaultOrderForTutorial();

 private:
  // Adds one line of the kind to the order (and its reward to the sums); false when none fits.
  bool addLine(TKOrderTemplateManager* manager, KWMap* cache, const std::string& kind, int kindCount, int level,
               KWArray* items, float* xpSum, float* coinSum);
};
