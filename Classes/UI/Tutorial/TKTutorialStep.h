// kTutorialStep: the numbered tutorial steps. Each number is the bit position of the step's done
// flag in the player's record, which the server keeps, so the numbers never change. Also where
// the tutorial arrow is shown and how it moves.
#pragma once

enum kTutorialStep : int {
  kTutorialStepNone = -1,
  kTutorialStepWelcome = 0,
  kTutorialStepHarvestIntro = 1,
  kTutorialStepHarvestCrops = 2,
  kTutorialStepSeedingIntro = 3,
  kTutorialStepSeedCrops = 4,
  kTutorialStepGrowTimeNote = 5,
  kTutorialStepMultiplyIntro = 6,
  kTutorialStepExploreNote = 7,
  kTutorialStepChickenOffer = 8,
  kTutorialStepBuyChickens = 9,
  kTutorialStepFeedIntro = 10,
  kTutorialStepFeedChickens = 11,
  kTutorialStepSpeedUpEggs = 12,
  kTutorialStepEggIntro = 13,
  kTutorialStepCollectEggs = 14,
  kTutorialStepBreadNote = 15,
  kTutorialStepBuyBreadMaker = 16,
  kTutorialStepSpeedUpConstruction = 17,
  kTutorialStepBreadMakerIntro = 18,
  kTutorialStepRemoveCover = 19,
  kTutorialStepQueueBread = 20,
  kTutorialStepSpeedUpBread = 21,
  kTutorialStepTruckArrival = 22,
  kTutorialStepTruckNote = 23,
  kTutorialStepOrdersBoardNote = 24,
  kTutorialStepShipOrder = 25,
  // While this step is not done the guided tutorial runs.
  kTutorialStepShippedNote = 26,
  kTutorialStepWaitForTruck = 27,
  kTutorialStepCollectTruck = 28,
  kTutorialStepThankYou = 29,
  kTutorialStepDailyLoginNote = 30,
  kTutorialStepStory = 31,
  kTutorialStepGuestNote = 32,
  kTutorialStepGiftCatalogIntro = 33,
  kTutorialStepRegistrationIntro = 34,
  kTutorialStepRegistrationReminder = 35,
  kTutorialStepRoadsideShopIntro = 36,
  kTutorialStepAdjustPrice = 37,
  kTutorialStepPostSale = 38,
  kTutorialStepNewspaperAdIntro = 39,
  kTutorialStepFriendsIntro = 40,
  kTutorialStepFollowersIntro = 41,
  kTutorialStepVisitLike = 42,
  kTutorialStepAchievementsIntro = 43,
  kTutorialStepTrainOrdersIntro = 44,
  kTutorialStepInfoBoxShown = 45,
  kTutorialStepDeadTreeIntro = 46,
  kTutorialStepTrainIntro = 47,
  kTutorialStepInviteHint = 48,
};

// The node the tutorial arrow is moved into.
enum kTutorialArrowContainerType : int {
  kTutorialArrowContainerMainScene = 1,
  kTutorialArrowContainerOrdersBoard = 2,
  kTutorialArrowContainerAttributeWindow = 3,
};

// The arrow's timeline: "pointing" or "holdDown".
enum kArrowAnimationType : int {
  kArrowAnimationTypePointing = 1,
  kArrowAnimationTypeHoldDown = 2,
};
