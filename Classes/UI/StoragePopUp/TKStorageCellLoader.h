// TKStorageCellLoader: lets the layout reader build a TKStorageCell where a document names the
// class "TKStorageCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKStorageCell.h"

class TKStorageCellLoader : public TKLayoutNodeLoader<TKStorageCellLoader, TKStorageCell> {};
