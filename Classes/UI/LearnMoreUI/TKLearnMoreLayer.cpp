// TKLearnMoreLayer: reading the layer and the partner's page.
#include "TKLearnMoreLayer.h"

#include "Classes/Constants/TKGameConstants.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"

namespace {
// Reads the partner page's layer from its layout, sets its localised title and supplies the page
// address from the game constants through pageUrl, which the web page popup it derives from leaves
// to it.
constexpr const char* kLayoutFile = "TKLearnMoreLayer.ccbi";
}  // namespace

TKLearnMoreLayer::TKLearnMoreLayer() = default;

TKLearnMoreLayer* TKLearnMoreLayer::create() { return engine::createAutoreleased<TKLearnMoreLayer>(); }

TKLearnMoreLayer* TKLearnMoreLayer::getInstance() {
  TKLearnMoreLayer* layer = KWReadLayoutView<TKLearnMoreLayer>(kLayoutFile);
  if (!layer) return nullptr;
  // The title label is bound while the document is read, so this step cannot move into create or
  // the constructor.
  layer->prepare(layer->learnMoreTitleLbl_.get(), "CHARITY_WATER_LEARN_BUTTON_LABEL");
  return layer;
}

std::string TKLearnMoreLayer::pageUrl() const { return TKGameConstants::sharedGameConstants()->getLearnMoreURL(); }
