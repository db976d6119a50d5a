// TKUIGiftBox: the box a received gift puts on the farm near the home. It takes one tap, which
// goes to the gift manager; it can be deleted but neither moved nor rotated.
#pragma once

#include "Classes/Farm/TKUIObject.h"

class TKGiftModel;

class TKUIGiftBox : public TKUIObject {
 public:
  TKUIGiftBox(TKGiftModel* gift, const engine::Point& position);

  // Places a box for the gift on the farm layer and in the occupancy grid.
  static void addGiftBoxToGrid(TKGiftModel* gift);

  bool getIsMovable() override { return false; }
  bool getIsDeletable() override { return true; }
  bool getIsRotatable() override { return false; }

  // The first tap hands the gift to the gift manager; later taps do nothing.
  void handleTouch();
  // A tap opens the box at once.
  bool takeTapFirst() override {
    handleTouch();
    return true;
  }
  // Takes the box off the farm and tells the gift manager; taps are allowed again.
  void removeGiftBoxFromGrid();

  bool isTapAllowed() const { return m_tapAllowed; }
  // Takes taps again (a box the gift manager could not open stays tappable).
  void allowTap() { m_tapAllowed = true; }
  TKGiftModel* getGift() const { return m_gift; }

 private:
  bool m_tapAllowed = true;
  TKGiftModel* m_gift = nullptr;  // the sprite's model, which the base class retains
};
