// The table of object kinds: name texts and delta sections.
#include "TKObjectTypes.h"

#include <iterator>

namespace {

// Holds one constant table of object kinds and looks its rows up by number. getName goes through
// find, and code that needs the sections can take a row from find or walk the table with begin and
// end. The table is never changed at run time, so row pointers stay valid for the whole run and
// need no release.
constexpr const char* kNoSection = nullptr;

// Position and number part ways after 36: 37 and 39 have no row, so number 38 stands at position
// 37 and a row must be searched for, not indexed. Names and sections are not unique either:
// habitats and animals both read ANIMAL, and the two decoration kinds share name and sections, so
// neither leads back to a single kind. Kinds without a name carry an empty text, not null, because
// getName builds a std::string from it.
const TKObjectTypes::Row kRows[] = {
    {kObjectTypeNone, "NONE", kNoSection, false, kNoSection},
    {kObjectTypeCrop, "CROP", "patches", true, kNoSection},
    {kObjectTypeMaker, "MAKER", "makers", true, kNoSection},
    {kObjectTypeDecoration, "DECORATION", "decorations", true, "decorations"},
    {kObjectTypeHabitat, "ANIMAL", "habitats", true, kNoSection},
    {kObjectTypeAnimal, "ANIMAL", "animals", false, kNoSection},
    {kObjectTypeBarn, "BARN", "barn", true, kNoSection},
    {kObjectTypeSilo, "SILO", "silo", true, kNoSection},
    {kObjectTypeTree, "TREE", "trees", true, "trees"},
    {kObjectTypeHome, "HOME", kNoSection, false, kNoSection},
    {kObjectTypeObstacle, "OBSTACLE", kNoSection, false, "obstacles"},
    {kObjectTypeOrderBoard, "ORDERBOARD", "orders", false, kNoSection},
    {kObjectTypeMakerOutput, "OUTPUT", "maker_outputs", false, "maker_outputs"},
    {kObjectTypeSiloItem, "SILOITEM", "silo_items", false, kNoSection},
    {kObjectTypeBarnItem, "BARNITEM", "barn_items", false, kNoSection},
    {kObjectTypeMakerOperation, "MAKEROPERATION", "maker_operations", false, "maker_operations"},
    {kObjectTypeRoadsideShop, "ROADSIDESHOP", "shop", true, kNoSection},
    {kObjectTypeMailbox, "MAILBOX", kNoSection, false, kNoSection},
    {kObjectTypeShopSlot, "SHOPSLOT", "shop_items", false, "shop_items"},
    {kObjectTypeQuest, "QUEST", "achievements", false, "achievements"},
    {kObjectTypeTruck, "TRUCK", "truck", false, kNoSection},
    {kObjectTypeFeaturedItem, "FEATUREDITEM", "featured_items", true, kNoSection},
    {kObjectTypeExpansion, "EXPANSION", kNoSection, false, "expansions"},
    {kObjectTypeExpansionBorder, "EXPANSIONBORDER", kNoSection, false, kNoSection},
    {kObjectTypeInventoryItem, "", "inventory", false, kNoSection},
    {kObjectTypeOrder, "ORDER", kNoSection, false, kNoSection},
    {kObjectTypeShop, "SHOP", kNoSection, false, kNoSection},
    // Built and filed as a plain decoration.
    {kObjectTypeSpecialDecoration, "DECORATION", "decorations", true, "decorations"},
    {kObjectTypeNpc, "NPC", "npc_visitors", false, kNoSection},
    {kObjectTypeNotification, "", "local_notifications", false, "local_notifications"},
    {kObjectTypeMysteryBox, "", "mystery_box", false, kNoSection},
    {kObjectTypeGiftShop, "GIFT_SHOP", kNoSection, false, kNoSection},
    {kObjectTypeSpecialOffer, "", "special_offer", false, kNoSection},
    {kObjectTypeGiftBox, "", "gift_boxes", false, "gift_boxes"},
    {kObjectTypeTreeRevival, "", "tree_revival", false, "tree_revival"},
    {kObjectTypeTrainOrder, "TRAINORDER", "train_orders", false, kNoSection},
    {kObjectTypeTrain, "", "train", false, kNoSection},
    {kObjectTypeMoleMine, "", "mole_mine", false, kNoSection},
    {kObjectTypeItemSale, "", "special_item_sale", false, kNoSection},
    {kObjectTypeMysteryOffer, "", "mystery_offer", false, kNoSection},
    {kObjectTypeVideoAdsNewspaper, "", kNoSection, false, kNoSection},
    {kObjectTypeVideoAdsTicket, "", "video_ads_ticket", false, kNoSection},
};

}  // namespace

// Together with end this gives a half-open range for a plain pointer loop; end points one past the
// last row and must not be read.
const TKObjectTypes::Row* TKObjectTypes::begin() { return std::begin(kRows); }
const TKObjectTypes::Row* TKObjectTypes::end() { return std::end(kRows); }

// A linear search over plain ints, so a number that is no enumerator may be asked for; 37, for
// one, runs through the table and gives null.
const TKObjectTypes::Row* TKObjectTypes::find(int type) {
  for (const Row& row : kRows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

std::string TKObjectTypes::getName(int type) {
  const Row* row = find(type);
  return row ? row->name : "";
}
