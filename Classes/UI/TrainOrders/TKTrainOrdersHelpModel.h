// TKTrainOrdersHelpModel: the help record of one train order (its client id is the order id),
// with the data maps of the train's help requests.
#pragma once

#include "Classes/Social/TKHelpModel.h"

class TKTrainOrdersHelpModel : public TKHelpModel {
 public:
  // The record's own object type, apart from the farm kinds.
  static constexpr int kObjectType = 37;

  TKTrainOrdersHelpModel() = default;

  // Each returns a new map the caller releases.
  // {"voucher": {"amount": 1, "receiver_id", "sender_id", "sender_name"}}.
  virtual KWMap* getSendGiftDataR();
  // {"cid"}.
  virtual KWMap* getHelpRequestDataR();
  // The record's map plus "train_order_cid".
  virtual KWMap* getCancelRequestDataR();
  // Makes the player the helper, then {"helped_uid": the visited neighbour, "train_orders": the
  // record's map}.
  virtual KWMap* getHelpNeighbourDataR();
  virtual int getObjectType() { return kObjectType; }
};
