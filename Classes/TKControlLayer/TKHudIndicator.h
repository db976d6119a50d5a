// The busy indicator a screen shows over the HUD while it waits for the server: centred in the
// window, tagged as the busy indicator, without a frame.
#pragma once

#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "platform/engine/Ref.h"

namespace TKHudIndicator {

// Shows the indicator held in `held`, made on first use and added to the HUD when it has no
// parent; the indicator, or null when none can be made.
KWIndicatorView* show(engine::RefPtr<KWIndicatorView>& held);
// Drops the held indicator and dismisses it; nothing when none is held.
void dismiss(engine::RefPtr<KWIndicatorView>& held);

}  // namespace TKHudIndicator
