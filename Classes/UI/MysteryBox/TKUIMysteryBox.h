// TKUIMysteryBox: a placed mystery box, the farm object on one road cell. Its picture is the
// layout node TKMysteryBox (touches are tested against the model's picture file). The first tap
// opens a free box at once or offers a locked one for gems; it can be deleted but neither moved,
// rotated nor put into the inventory.
#pragma once

#include "Classes/Farm/TKUIObject.h"
#include "TKMysteryBoxTypes.h"
#include "platform/engine/Ref.h"

class TKMysteryBox;
class TKMysteryBoxModel;

class TKUIMysteryBox : public TKUIObject {
 public:

  // Holds the model (the box's own copy) and is armed.
  TKUIMysteryBox(TKMysteryBoxModel* model, const engine::Point& position);

  // Places a box for the model on the farm layer and in the grid, with its picture.
  static void addMysteryBoxToGrid(TKMysteryBoxModel* model);

  bool getIsMovable() override { return false; }
  bool getIsDeletable() override { return true; }
  bool getIsRotatable() override { return false; }
  // Builds the picture: a new empty image sprite holding the layout node.
  void replaceImagewithCCbi(bool firstPlacement) override;

  // Takes one tap while armed: the unlock animation of a free box, the unlock popup of a locked
  // one (when the popup manager takes a popup).
  void handleTouch();
  // A tap opens the box at once.
  bool takeTapFirst() override {
    handleTouch();
    return true;
  }
  // Arms the box again.
  void activateTouch() { m_armed = true; }
  // The picture plays the disappearance of the action; its end removes the box.
  void removeMysteryBoxFromGrid(kMysteryBoxActionPerformed action);

  bool isArmed() const { return m_armed; }
  TKMysteryBox* getPicture() const { return m_picture.get(); }
  TKMysteryBoxModel* getBoxModel() const;

 private:
  void openFreeBox();
  void offerLockedBox();

  bool m_armed = true;
  // A child of the image sprite.
  engine::WeakPtr<TKMysteryBox> m_picture;
};
