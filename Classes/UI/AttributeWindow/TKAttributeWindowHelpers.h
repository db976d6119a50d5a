// The file-local helpers that the TKAttributeWindow*.cpp files share. Only those files include it.
#pragma once

#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Common/TKNodeText.h"

namespace TKAttributeWindowHelpers {

using TKNodeText::setText;

inline TKMainController* mainController() { return TKMainController::getMainController(); }

}  // namespace TKAttributeWindowHelpers
