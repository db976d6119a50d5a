// TKVideoNotAvailablePopUp: the notice's texts and its buttons.
#include "TKVideoNotAvailablePopUp.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"

namespace {
// Builds the notice and closes it from either of its buttons. getInstance reads the document, lets
// the base's prepare set up shade and touches, then fills the three texts. The layout reader gets
// the button handlers by name from onResolveCCBCCMenuItemSelector, and each handler closes through
// the base, differing only in the sound.
constexpr const char* kLayoutFile = "TKVideoNotAvailablePopUp.ccbi";
}  // namespace

TKVideoNotAvailablePopUp* TKVideoNotAvailablePopUp::create() {
  // Gives a bare popup without layout or texts, as the loader needs it; getInstance is the call
  // for a filled notice.
  return engine::createAutoreleased<TKVideoNotAvailablePopUp>();
}

TKVideoNotAvailablePopUp* TKVideoNotAvailablePopUp::getInstance() {
  TKVideoNotAvailablePopUp* popUp = KWReadLayoutView<TKVideoNotAvailablePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->prepare();
  TKNodeText::setLocalisedText(popUp->pageTitleLbl.get(), "NETWORK_INFORMATION");
  TKNodeText::setLocalisedText(popUp->okTitleLbl.get(), "NETWORK_ACTION_OK");
  TKNodeText::setLocalisedText(popUp->receivedTextLbl.get(), "VIDEO_NOT_AVAILABLE_TEXT");
  return popUp;
}

void TKVideoNotAvailablePopUp::okPressed(engine::Ref*) {
  // The close may release the popup while its own handler still runs, so a reference is held until
  // the end.
  engine::RefPtr<TKVideoNotAvailablePopUp> self = engine::RefPtr<TKVideoNotAvailablePopUp>::retain(this);
  closeWithTap();
}

void TKVideoNotAvailablePopUp::crossPressed(engine::Ref*) {
  engine::RefPtr<TKVideoNotAvailablePopUp> self = engine::RefPtr<TKVideoNotAvailablePopUp>::retain(this);
  closeWithCancel();
}

engine::SEL_MenuHandler TKVideoNotAvailablePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  // Answers only for selectors addressed to this popup; another target gets null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"okPressed", ENGINE_MENU_SEL(TKVideoNotAvailablePopUp::okPressed)},
      {"crossPressed", ENGINE_MENU_SEL(TKVideoNotAvailablePopUp::crossPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
