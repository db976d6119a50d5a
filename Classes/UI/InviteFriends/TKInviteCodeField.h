// TKInviteCodeField: the invite-code edit box of the invite popups: capitals only, at most an
// invite code's length, the popups' font and colours, and the return key the build asks for.
#pragma once

#include "platform/engine/EditBox.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

namespace TKInviteCodeField {

// A new edit box (autoreleased) of the size at the position, telling the delegate, at the touch
// priority; touches are on.
engine::EditBox* create(const engine::Size& size, const engine::Point& position, float fontSize,
                        float placeholderFontSize, int touchPriority, engine::EditBoxDelegate* delegate);

}  // namespace TKInviteCodeField
