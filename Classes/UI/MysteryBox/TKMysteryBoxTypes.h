// The mystery box's enumerations: the kind of box, where it was placed, what ended the box before
// (it chooses the next delay) and what the player did with a placed box.
#pragma once

enum kMysteryBoxType : int {
  kMysteryBoxTypeLocked = 0,    // opened for gems
  kMysteryBoxTypeUnlocked = 1,  // free
};

enum kMysteryBoxPlacement : int {
  kMysteryBoxPlacementNone = 0,
  kMysteryBoxPlacementOwnFarm = 1,
  kMysteryBoxPlacementNeighbourFarm = 2,
};

enum kMysteryBoxInteraction : int {
  kMysteryBoxInteractionOpenedOwnFarm = 0,
  kMysteryBoxInteractionDismissedOwnFarm = 1,
  kMysteryBoxInteractionOpenedNeighbourFarm = 2,
  kMysteryBoxInteractionDismissedNeighbourFarm = 3,
  kMysteryBoxInteractionFirstBox = 4,
};

enum kMysteryBoxActionPerformed : int {
  kMysteryBoxActionOpened = 0,
  kMysteryBoxActionDismissed = 1,
};
