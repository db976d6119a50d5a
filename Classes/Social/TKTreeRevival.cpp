// TKTreeRevival: the request bodies of a tree's help record.
#include "TKTreeRevival.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// The temporary KWString reference ends with this statement, so the map has to hold its own. The
// same goes for putInt.
void putText(KWMap* map, const char* key, const std::string& text) {
  map->setKeyValue(key, KWMakeRef<KWString>(text).get());
}
void putInt(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWInt>(value).get()); }
bool publisherBuild() { return VGGameConfig::sharedInstance()->isPublisherBuild(); }
TKUser* player() { return TKGameState::sharedGameState()->getUser(); }
// Null when no neighbour's state is loaded; the help body then carries empty text for the owner.
TKUser* neighbour() {
  TKNeighbourGameState* visited = TKGameState::sharedGameState()->getNeighbourGameState();
  return visited ? visited->getUser() : nullptr;
}

}  // namespace

// The caller gets the reference made by new and has to release it or hand it on, as with the other
// three bodies. Without a user the sender keys are still present, with empty text.
KWMap* TKTreeRevival::getSendGiftDataR() {
  KWRef<KWMap> voucher = KWMakeRef<KWMap>();
  putInt(voucher.get(), "amount", 1);
  putText(voucher.get(), "receiver_id", getHelperID());
  TKUser* user = player();
  putText(voucher.get(), "sender_id", user ? user->getUserId() : std::string());
  putText(voucher.get(), "sender_name", user ? user->getUserName() : std::string());
  auto* map = new KWMap();
  map->setKeyValue("voucher", voucher.get());
  return map;
}

KWMap* TKTreeRevival::getHelpRequestDataR() {
  auto* map = new KWMap();
  putText(map, "cid", getClientID());
  return map;
}

KWMap* TKTreeRevival::getCancelRequestDataR() {
  auto* map = new KWMap();
  // The same client id that the ask sends as "cid" goes out here as "tree_cid".
  putText(map, "tree_cid", getClientID());
  if (publisherBuild()) putInt(map, "gift_already_sent", 1);
  return map;
}

KWMap* TKTreeRevival::getHelpNeighbourDataR() {
  // The helper fields are written before getMapR() below turns the record into a map, so that the
  // map can name the player. Without a user the record keeps the helper it had.
  if (TKUser* user = player()) {
    setHelperID(user->getUserId());
    setHelperName(user->getUserName());
    setHelperFbId(user->getFacebookId());
  }
  TKUser* owner = neighbour();
  auto* map = new KWMap();
  putText(map, "helped_uid", owner ? owner->getUserId() : std::string());
  // getMapR() hands over a reference; adopt takes it without adding another and drops it at the
  // end of the statement, leaving the map in the body's hands.
  map->setKeyValue("tree_revival", KWRef<KWMap>::adopt(getMapR()).get());
  if (publisherBuild()) {
    putText(map, "sender_name", owner ? owner->getUserName() : std::string());
    putInt(map, "amount", 1);
    putInt(map, "send_helper_gift", 1);
  }
  return map;
}
