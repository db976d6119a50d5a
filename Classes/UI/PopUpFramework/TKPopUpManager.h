// TKPopUpManager: shows and removes the game's popups on the HUD. It keeps the stack of popups on
// screen and the priority queue of start-up popups (offers, rate-us, server messages), shown one
// at a time, and answers the back key's questions. One per game state.
#pragma once

#include "platform/engine/Ref.h"

class TKBasePopUp;
class TKPopUpContainer;

// Start-up priorities: a lower value is shown first.
enum kStartUpPopPriority {
  kStartUpPopPriorityOffer = 1,
  kStartUpPopPriorityRateUs = 2,
  kStartUpPopPriorityUserMessage = 3,
};

class TKPopUpManager : public engine::Ref {
 public:

  TKPopUpManager();
  ~TKPopUpManager() override;

  // Adds the popup to the HUD at z-order 4 and pushes it on the stack; null is ignored.
  void addAndShowPopUp(TKBasePopUp* popUp);
  // Pops the top popup and calls its removePopUp, whichever popup asked.
  void removeCurrentPopUp();
  // Removes the popup directly below the top (a popup opened over another closes its parent).
  void removeNextPopUp();
  // Takes that popup off the stack wherever it stands and calls its removePopUp; nothing for a
  // popup the stack does not hold.
  void removeShownPopUp(TKBasePopUp* popUp);
  // Pops every stacked popup and calls its removePopUp (the HUD's removeAllPopups).
  void removeAllPopUps();
  // True while no popup is stacked and no start-up popup is queued or showing.
  bool canAdd() const { return !isBusy(); }
  bool isBusy() const;
  bool shouldRemovePopUp() const;
  bool canRemoveCurrentPopUp() const;
  // The popup on top of the stack, or none.
  TKBasePopUp* getCurrentPopUp() const;

  // Queues a start-up popup by priority; shows nothing. Null is ignored.
  void addStartUpPopUp(TKBasePopUp* popUp, kStartUpPopPriority priority);
  // Shows the first queued start-up popup unless one is showing already.
  void showStartUpPopUpIfAvailable();
  // Removes the showing start-up popup and shows the next queued one.
  void removeStartUpPopUp();
  bool shouldRemoveStartUpPopUp() const;
  bool canRemoveCurrentStartUpPopUp() const;
  // Start-up popups queued plus the one showing.
  int getshowingPopUpCount() const { return startUpPopUpCount; }
  bool getIsStartUpPopUpShowing() const { return isStartUpPopUpShowing; }
  TKBasePopUp* getCurrentStartUpPopUp() const { return currentStartUpPopUp; }
  unsigned getStackedPopUpCount() const;

  // The partner advertisement gate, asked when the last start-up popup closes.
  void showAdsPopUp();

 private:
  bool isStartUpPopUpShowing = false;
  engine::RefPtr<TKPopUpContainer> popUpStack;
  engine::RefPtr<TKPopUpContainer> startUpQueue;
  int startUpPopUpCount = 0;
  TKBasePopUp* currentStartUpPopUp = nullptr;  // held by the HUD, not by the manager
};
