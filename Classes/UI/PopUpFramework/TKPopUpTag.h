// tk_kPopUpTag: the tags popups and a few farm nodes carry so that they can be found or removed.
// The HUD's removeAllPopups walks its own list of them.
#pragma once

enum tk_kPopUpTag : int {
  // The mole mine, in the farm layer and again as the mine node in its own picture.
  kPopUpTagMoleMine = 1004,
  // A maker's construction site, on the maker's picture.
  kPopUpTagConstructionSite = 6666,
  // The orders popup as built; its openers then tag it kPopUpTagOrders.
  kPopUpTagOrdersBuilt = 9991,
  // Alert popups add themselves at z-order kZOrderAlert.
  kPopUpTagAlert = 10000,
  kPopUpTagBusyIndicator = 10001,
  kPopUpTagErrorAlert = 10002,
  kPopUpTagLevelUp = 10003,
  // The coins and gems shop opened from the not-enough-currency popup.
  kPopUpTagCurrencyShopFromShortage = 10004,
  kPopUpTagAchievementBanner = 10005,
  kPopUpTagNotEnoughCurrency = 10006,
  kPopUpTagResourceNeeded = 10007,
  // The skip-tutorial confirmation and the last-crop warning.
  kPopUpTagConfirmation = 10008,
  kPopUpTagCurrencyShopFromStall = 10009,
  kPopUpTagUpgradeDone = 10010,
  // The storage and land upgrade popup.
  kPopUpTagStorageUpgrade = 10011,
  kPopUpTagOrders = 10012,
  kPopUpTagRoadsideShop = 10013,
  kPopUpTagStorage = 10014,
  kPopUpTagStorageFull = 10015,
  kPopUpTagCurrencyShop = 10016,
  kPopUpTagDeleteConfirm = 10018,
  kPopUpTagAchievements = 10019,
  kPopUpTagNewspaper = 10020,
  kPopUpTagBuildShop = 10021,
  kPopUpTagSocialPanel = 10022,
  kPopUpTagSpare1 = 10023,
  kPopUpTagSpare2 = 10024,
  kPopUpTagFarmName = 10025,
  // Nodes of the farm's main layer, not of the HUD.
  kPopUpTagAmbientSound = 10026,
  kPopUpTagScenery = 10027,
  // The help popup and the charity learn-more popup.
  kPopUpTagHelp = 10028,
  kPopUpTagAbout = 10029,
  kPopUpTagGiftCatalog = 10030,
  kPopUpTagLanguage = 10031,
  kPopUpTagSettings = 10032,
  kPopUpTagDonations = 10033,
  kPopUpTagThankYouDonate = 10034,
};
