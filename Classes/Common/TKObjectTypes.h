// The kinds of farm objects and farm records, and the one table that gives each kind its name text
// and the section of the game-state delta under which its changes are filed.
#pragma once

#include <string>

// Fixed numbers: the placeable catalogue rows carry them in their type column.
enum tk_kObjectType {
  kObjectTypeNone = 0,
  kObjectTypeCrop = 1,
  kObjectTypeMaker = 2,
  kObjectTypeDecoration = 3,
  kObjectTypeHabitat = 4,
  kObjectTypeAnimal = 5,
  kObjectTypeBarn = 6,
  kObjectTypeSilo = 7,
  kObjectTypeTree = 8,
  kObjectTypeHome = 9,
  kObjectTypeObstacle = 10,
  kObjectTypeOrderBoard = 11,
  kObjectTypeMakerOutput = 12,
  kObjectTypeSiloItem = 13,
  kObjectTypeBarnItem = 14,
  kObjectTypeMakerOperation = 15,
  kObjectTypeRoadsideShop = 16,
  kObjectTypeMailbox = 17,
  kObjectTypeShopSlot = 18,
  kObjectTypeQuest = 19,
  kObjectTypeTruck = 20,
  kObjectTypeFeaturedItem = 21,
  kObjectTypeExpansion = 22,
  kObjectTypeExpansionBorder = 23,
  kObjectTypeInventoryItem = 24,
  kObjectTypeOrder = 25,
  kObjectTypeShop = 26,
  kObjectTypeSpecialDecoration = 27,
  kObjectTypeNpc = 28,
  kObjectTypeNotification = 29,
  kObjectTypeMysteryBox = 30,
  kObjectTypeGiftShop = 31,
  kObjectTypeSpecialOffer = 32,
  kObjectTypeGiftBox = 33,
  kObjectTypeTreeRevival = 34,
  kObjectTypeTrainOrder = 35,
  kObjectTypeTrain = 36,
  kObjectTypeMoleMine = 38,
  kObjectTypeItemSale = 40,
  kObjectTypeMysteryOffer = 41,
  kObjectTypeVideoAdsNewspaper = 42,
  kObjectTypeVideoAdsTicket = 43,
};

class TKObjectTypes {
 public:
  TKObjectTypes() = delete;

  // One row per kind. A change of the kind goes under putSection, in the grid map when inGrid
  // is set and in the put map otherwise; a removal under deleteSection. Null: not recorded.
  struct Row {
    tk_kObjectType type;
    const char* name;           // the name text; empty for the kinds that have none
    const char* putSection;     // null: changes are not recorded
    bool inGrid;
    const char* deleteSection;  // null: removals are not recorded
  };

  // The row of a kind, or null for a number that names none (37, 39, above 43, negative).
  static const Row* find(int type);
  // Every row, in ascending order of type.
  static const Row* begin();
  static const Row* end();

  // The name text of a kind; empty for one without a name or a number that names none.
  static std::string getName(int type);
};
