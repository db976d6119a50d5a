// TKChangeFarmNameUILoader: lets the layout reader build a TKChangeFarmNameUI where a document
// names the class "TKChangeFarmNameUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKChangeFarmNameUI.h"

class TKChangeFarmNameUILoader : public TKLayoutNodeLoader<TKChangeFarmNameUILoader, TKChangeFarmNameUI> {};
