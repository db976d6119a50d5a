// Help on train orders in the player store's "train_help" table: the owner's requests by order
// id and run, the friend who filled one, and whether the owner's post replies have told of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayerStore.h"

namespace devserver {

struct TrainHelpRow {
  std::string ownerKey;
  std::string clientId;
  int64_t sessionNum = 0;
  int32_t status = 0;  // 1 asked, 2 helped, 6 expired
  std::string helperKey;
  std::string helperName;
};

class TrainHelpStore {
 public:
  static constexpr int32_t kAsked = 1;
  static constexpr int32_t kHelped = 2;
  static constexpr int32_t kExpired = 6;

  explicit TrainHelpStore(PlayerStore* store) : store_(store) {}

  // The row of the owner's order; found is false for none.
  bool find(const std::string& ownerKey, const std::string& clientId, TrainHelpRow* row, bool* found,
            std::string* error);
  // Writes inside a transaction's work. A helped row waits to be delivered; until then a write
  // for the same run keeps it as it is.
  bool put(const TrainHelpRow& row, int64_t now, std::string* error);
  // Marks the owner's asked rows of the run among the ids expired.
  bool expire(const std::string& ownerKey, const std::vector<std::string>& clientIds, int64_t sessionNum,
              int64_t now, std::string* error);
  // The owner's helped rows not yet told, now marked told.
  bool takeUndelivered(const std::string& ownerKey, std::vector<TrainHelpRow>* rows, std::string* error);

 private:
  PlayerStore* store_;
};

}  // namespace devserver
