// TKItemSaleConfirmPopUpLoader: lets the layout reader build a TKItemSaleConfirmPopUp where a
// document names the class "TKItemSaleConfirmPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKItemSaleConfirmPopUp.h"

class TKItemSaleConfirmPopUpLoader : public TKLayoutNodeLoader<TKItemSaleConfirmPopUpLoader, TKItemSaleConfirmPopUp> {};
