// TKWalkAnimationUI: reading the figure, its members and selector, its timelines and their end.
#include "TKWalkAnimationUI.h"

#include <cstring>

#include "Classes/Farm/TKWalkCharacterUI.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NodeLoaderLibrary.h"

// Reads a walking figure from a layout document and passes its events to the TKWalkCharacterUI
// that carries it. getInstance needs the document's root to be of this class; the menu selector
// leads to walkPressed, and a finished timeline to completedAnimationSequenceNamed. Both look up
// the walker through the parent at that moment, so a figure without one ignores them.
TKWalkAnimationUI* TKWalkAnimationUI::create() { return engine::createAutoreleased<TKWalkAnimationUI>(); }

TKWalkAnimationUI* TKWalkAnimationUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(rootPath);
  auto* figure = dynamic_cast<TKWalkAnimationUI*>(reader->readNodeGraphFromFile(filePath.c_str()));
  if (!figure) {
    KWLog::log("\n LOG: TKWalkAnimationUI:: %s gives no walking figure", filePath.c_str());
    return nullptr;
  }
  figure->takeReadManager();
  if (figure->walkTouchMenu_) figure->walkTouchMenu_->setHandlerPriority(kTouchMenuPriority);
  return figure;
}

TKWalkCharacterUI* TKWalkAnimationUI::walker() const { return dynamic_cast<TKWalkCharacterUI*>(getParent()); }

void TKWalkAnimationUI::walkPressed(engine::Ref*) {
  if (TKWalkCharacterUI* owner = walker()) owner->handleTouch();
}

void TKWalkAnimationUI::completedAnimationSequenceNamed(const char* name) {
  // Null is tested first because strcmp needs a string; timelines with other names end without
  // moving the walker.
  if (!name || (std::strcmp(name, kHappyTimeline) != 0 && std::strcmp(name, kSadTimeline) != 0)) return;
  TKWalkCharacterUI* owner = walker();
  if (!owner) return;
  // Holds the walker until the call returns, in case moving on drops the last other reference to
  // it and with it this child figure.
  engine::RefPtr<TKWalkCharacterUI> keep = engine::RefPtr<TKWalkCharacterUI>::retain(owner);
  owner->moveOnGoingPath();
}

engine::SEL_MenuHandler TKWalkAnimationUI::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* name) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {{"walkPressed:", ENGINE_MENU_SEL(TKWalkAnimationUI::walkPressed)}};
  return KWFindMenuSelector(kSelectors, name);
}
