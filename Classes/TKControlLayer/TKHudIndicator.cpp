// The busy indicator over the HUD.
#include "TKHudIndicator.h"

#include <utility>

#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "platform/engine/Director.h"

namespace TKHudIndicator {

// Shows and dismisses a busy indicator that the caller owns through its own reference, so one
// screen can show the same indicator repeatedly, and dismissing it empties the caller's reference
// before the view itself is told to go.
KWIndicatorView* show(engine::RefPtr<KWIndicatorView>& held) {
  if (!held) held = engine::RefPtr<KWIndicatorView>::retain(KWIndicatorView::getInstance());
  KWIndicatorView* indicator = held.get();
  if (!indicator) return nullptr;
  if (!indicator->getParent()) {
    // With no HUD the indicator stays without a parent, and the next show tries again.
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->addChild(indicator, kZOrderIndicator);
  }
  indicator->setTag(kPopUpTagBusyIndicator);
  indicator->show(false);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  indicator->setIndicatorPosition(engine::Point(window.width / 2, window.height / 2));
  return indicator;
}

void dismiss(engine::RefPtr<KWIndicatorView>& held) {
  if (!held) return;
  // Dropped first: dismissing may end the last other reference.
  engine::RefPtr<KWIndicatorView> indicator = std::move(held);
  held.reset();
  indicator->dismiss();
}

}  // namespace TKHudIndicator
