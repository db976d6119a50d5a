// The file-local helpers that the TKControlLayer*.cpp files share: the shared node setters and the
// popup, tutorial and offer queries the HUD asks. Only those files include it.
#pragma once

#include <string>

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "platform/engine/Node.h"

namespace TKControlLayerHelpers {

using TKNodeText::setEnabled;
using TKNodeText::setShown;
using TKNodeText::setText;

inline bool isCharityEnabled() { return TKGameConstants::sharedGameConstants()->isCharityWaterEnabled(); }

inline bool isTutorialActive() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  return tutorial && tutorial->isTutorialActive();
}

// Debug grants and shortcuts exist only in debug builds of the library.
constexpr bool kDebugLibrary =
#ifndef NDEBUG
    true;
#else
    false;
#endif

inline TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

inline bool canAddPopUp() {
  TKPopUpManager* manager = popUpManager();
  return manager && manager->canAdd();
}

inline void showTagged(TKBasePopUp* popUp, int tag) {
  TKPopUpManager* manager = popUpManager();
  if (!popUp || !manager) return;
  if (tag != 0) popUp->setTag(tag);
  manager->addAndShowPopUp(popUp);
}

inline void reorderInParent(engine::Node* node, int zOrder) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

inline int specialOfferRemainingSeconds() {
  TKSpecialOfferManager* offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  return offers ? offers->getOfferRemainingTime() : 0;
}

}  // namespace TKControlLayerHelpers
