// TKNewsCellLoader: lets the layout reader build a TKNewsCell where a document names the class
// "TKNewsCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKNewsCell.h"

class TKNewsCellLoader : public TKLayoutNodeLoader<TKNewsCellLoader, TKNewsCell> {};
