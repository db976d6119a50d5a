// TKConfirmPopUp: a modal message or confirm popup read from a layout document. It claims every
// touch at its priority, its button menu answers at the same priority and its background fills
// the screen; removing it takes it off its parent. Derived is the popup's own class, which the
// layout reader makes through create().
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKPopUpManager;

class TKConfirmPopUpBase : public TKLayoutPopUp {
 public:
  // Takes the popup off its parent.
  void removePopUp() override;
  // A cancelled touch lets go as a lifted one does.
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override { ccTouchEnded(touch, event); }

 protected:
  explicit TKConfirmPopUpBase(int touchPriority) : TKLayoutPopUp(touchPriority) {}

  // The menu (may be null) answers at the popup's priority; the background (may be null) is
  // fitted to the screen.
  void fitModal(engine::Menu* menu, engine::Node* background);

  // The game's popup manager.
  static TKPopUpManager* popUpManager();
};

template <class Derived>
class TKConfirmPopUp : public TKConfirmPopUpBase {
 public:
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static Derived* create() { return engine::createAutoreleased<Derived>(); }

 protected:
  explicit TKConfirmPopUp(int touchPriority) : TKConfirmPopUpBase(touchPriority) {}

  // The popup read from its document with touches on and the laid-out menu (the member may be
  // null) and background fitted as fitModal does; none when the document gives none.
  template <class MenuMember, class BackgroundMember>
  static Derived* readModal(const char* layoutFile, MenuMember menu, BackgroundMember background) {
    Derived* popUp = KWReadLayoutView<Derived>(layoutFile);
    if (!popUp) return nullptr;
    popUp->setTouchEnabled(true);
    popUp->fitModal(menuOf(popUp, menu), (popUp->*background).get());
    return popUp;
  }

 private:
  static engine::Menu* menuOf(Derived*, std::nullptr_t) { return nullptr; }
  template <class MenuMember>
  static engine::Menu* menuOf(Derived* popUp, MenuMember menu) { return (popUp->*menu).get(); }
};
