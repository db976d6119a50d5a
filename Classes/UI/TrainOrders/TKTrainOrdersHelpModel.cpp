// TKTrainOrdersHelpModel: the request maps of a train order's help record.
#include "TKTrainOrdersHelpModel.h"

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

// May be null; the callers below check it.
TKUser* ownUser() { return TKGameState::sharedGameState()->getUser(); }

}  // namespace

// The receiver is the friend who helped and the sender is the player. With helper "42" and player
// "7" the voucher has receiver_id "42" and sender_id "7"; without a player the sender fields are
// empty.
KWMap* TKTrainOrdersHelpModel::getSendGiftDataR() {
  TKUser* user = ownUser();
  KWRef<KWMap> voucher = KWMakeRef<KWMap>();
  voucher->setKeyValue("amount", KWMakeRef<KWInt>(1).get());
  voucher->setKeyValue("receiver_id", KWMakeRef<KWString>(getHelperID()).get());
  voucher->setKeyValue("sender_id", KWMakeRef<KWString>(user ? user->getUserId() : "").get());
  voucher->setKeyValue("sender_name", KWMakeRef<KWString>(user ? user->getUserName() : "").get());
  KWMap* map = new KWMap();
  map->setKeyValue("voucher", voucher.get());
  return map;
}

// The order id is enough here; the record's other fields are not sent.
KWMap* TKTrainOrdersHelpModel::getHelpRequestDataR() {
  KWMap* map = new KWMap();
  map->setKeyValue("cid", KWMakeRef<KWString>(getClientID()).get());
  return map;
}

KWMap* TKTrainOrdersHelpModel::getCancelRequestDataR() {
  KWMap* map = getMapR();
  // Added straight into the new map from getMapR, so the record itself is unchanged.
  map->setKeyValue("train_order_cid", KWMakeRef<KWString>(getClientID()).get());
  return map;
}

KWMap* TKTrainOrdersHelpModel::getHelpNeighbourDataR() {
  // Must come before getMapR below, so that the map names the player as helper. The record keeps
  // these values afterwards.
  if (TKUser* user = ownUser()) {
    setHelperID(user->getUserId());
    setHelperName(user->getUserName());
  }
  TKUser* neighbour = TKGameState::sharedGameState()->getNeighborUser();
  // Adopted, so this reference ends with the method while the outer map holds its own.
  KWRef<KWMap> record = KWRef<KWMap>::adopt(getMapR());
  KWMap* map = new KWMap();
  map->setKeyValue("helped_uid", KWMakeRef<KWString>(neighbour ? neighbour->getUserId() : "").get());
  map->setKeyValue("train_orders", record.get());
  return map;
}
