// TKUIVideoAdsTicket: the video ticket on a road cell of the own farm. A tap offers gems for a
// rewarded video; closing the offer or confirming it takes the ticket off the farm (recorded) and
// frees its cell; a video watched to the end pays the ticket's gems 3 seconds later. It is the
// offer popup's delegate and, while its video runs, the video's receiver; the ticket manager keeps
// it alive until the video's outcome is handled.
#pragma once

#include "Classes/Farm/TKUIObject.h"
#include "HeyzapAdsWrapperDeleget.h"
#include "TKFreeItemsWrapperDelegate.h"

class TKVideoAdsTicketModel;

class TKUIVideoAdsTicket : public TKUIObject, public TKFreeItemsWrapperDelegate, public HeyzapAdsWrapperDeleget {
 public:

  // The node of the model (retained) at the position, with the model's picture.
  TKUIVideoAdsTicket(TKVideoAdsTicketModel* model, const engine::Point& position);

  // Builds the node for the model's cell and puts it on the farm layer and in the grid; the node
  // (lent: the layer and the grid hold it), or null without a farm layer.
  static TKUIVideoAdsTicket* addTicketToGrid(TKVideoAdsTicketModel* model);

  bool getIsMovable() override { return false; }
  bool getIsDeletable() override { return true; }
  bool getIsRotatable() override { return false; }

  // The offer, asked by the popup.
  int getTicketType() override;
  // Takes the ticket off the farm: recorded with status 0 and the time now; its cell is freed.
  void remove() override;
  // Uses the ticket up and plays the video.
  void showVideoAds() override;
  // The video's outcomes.
  void onComplete() override;
  void onFailedToShow() override;
  void onIncomplete() override;

  // A tap on the ticket's cell: the free gems offer; nothing once the ticket has left the farm.
  void handleTouch();
  void openOnTap(const engine::Point& /*touch*/) override { handleTouch(); }
  void activateTouch() { m_touchEnabled = true; }
  void replaceDefautlImage() {}
  bool getIsInventoryMovable() { return false; }
  // The reward step: the gems awarded popup and the gems.
  void awardGemsPopup(float dt);

  TKVideoAdsTicketModel* getTicketModel() const;
  bool isRemoved() const { return m_removed; }

 private:
  bool m_touchEnabled = true;
  bool m_removed = false;
};
