// tk_kZOrder: the drawing orders that nodes of several features share, grouped by the parent they
// are added to. Values may repeat; each name is one meaning.
#pragma once

enum tk_kZOrder : int {
  // Children of the HUD.
  // The build shop and social panels, behind the layout's own nodes.
  kZOrderHudPanel = -1,
  // Popups, through the popup manager or beside it.
  kZOrderPopUp = 4,
  // The coins and gems shop the roadside shop opens when coins are short.
  kZOrderRoadsideCurrencyShop = 6,
  kZOrderInformationBox = 9,
  kZOrderAchievementBanner = 9,
  // The container node of the HUD's transient children.
  kZOrderHudContainer = 100,
  // The awards popup shown at start.
  kZOrderAwards = 1000,
  // Busy indicators, loading views and error dialogs over the HUD or a loading scene.
  kZOrderIndicator = 10000,
  // Alert popups, which add themselves over everything else.
  kZOrderAlert = 99999,

  // Children of the HUD's container node: reward icons and floating bubble labels.
  kZOrderContainerItem = 8,

  // A node lifted over its siblings: a farm object while it moves, a dropped good, a dropped
  // tool's burst, the postman until his first step sorts him, a tree's help bubble, an
  // operation's icon under the finger.
  kZOrderRaised = 10000,
  // A gift box, mystery box or video ticket just put in the farm layer, before its cell sorts it.
  kZOrderFarmPlacing = 14000,

  // A feature's animation over the main scene: the gift box's opening picture, the mystery box's
  // unlock animation.
  kZOrderSceneAnimation = 4,
  // An operation's icon moved to the main scene: the plow patch's, the decoration's and tree's.
  kZOrderScenePlowOperation = 8,
  kZOrderSceneOperation = 1000,

  // The tab buttons of a tabbed panel: the selected one before the others.
  kZOrderTabSelected = 0,
  kZOrderTabOther = -10,
};
