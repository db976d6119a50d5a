// TKTreeRevival: the help record of a withered tree (its client id is the tree's), with the
// bodies of the tree's four help requests.
#pragma once

#include "TKHelpModel.h"

class TKTreeRevival : public TKHelpModel {
 public:
  TKTreeRevival() = default;

  // {"voucher": {"amount": 1, "receiver_id": helper, "sender_id"/"sender_name": the player}}.
  KWMap* getSendGiftDataR() override;
  // {"cid"}.
  KWMap* getHelpRequestDataR() override;
  // {"tree_cid"}; publisher builds add "gift_already_sent": 1.
  KWMap* getCancelRequestDataR() override;
  // Makes the player the helper first; {"helped_uid": the visited neighbour, "tree_revival": the
  // record's map}; publisher builds add "sender_name", "amount" and "send_helper_gift".
  KWMap* getHelpNeighbourDataR() override;
  virtual int getObjectType() { return kObjectType; }

  static constexpr int kObjectType = 34;
};
