// TKTutorialArrowLoader: lets the layout reader build a TKTutorialArrow where a document names the
// class "TKTutorialArrow".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTutorialArrow.h"

class TKTutorialArrowLoader : public TKLayoutNodeLoader<TKTutorialArrowLoader, TKTutorialArrow> {};
