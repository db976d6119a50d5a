// TKHelpLayer: reading the popup and its page.
#include "TKHelpLayer.h"

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"

namespace {
// Reads the help popup from its layout document and gives the base class the address of the page
// to open.
constexpr const char* kLayoutFile = "TKHelpLayer.ccbi";
}  // namespace

TKHelpLayer::TKHelpLayer() = default;

TKHelpLayer* TKHelpLayer::create() { return engine::createAutoreleased<TKHelpLayer>(); }

TKHelpLayer* TKHelpLayer::getInstance() {
  TKHelpLayer* popUp = KWReadLayoutView<TKHelpLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  // The title label is bound only once the document is read; prepare() also opens the web view,
  // which calls pageUrl().
  popUp->prepare(popUp->helpTitleLbl_.get(), "SETTING_HELP_LABEL");
  return popUp;
}

std::string TKHelpLayer::pageUrl() const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Without a user the language code passed is empty.
  return TKGameConstants::sharedGameConstants()->getHelpURL(user ? user->getLanguageCode() : "");
}
