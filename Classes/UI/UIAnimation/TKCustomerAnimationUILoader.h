// TKCustomerAnimationUILoader: lets the layout reader build a TKCustomerAnimationUI where a
// document names the class "TKCustomerAnimationUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKCustomerAnimationUI.h"

class TKCustomerAnimationUILoader : public TKLayoutNodeLoader<TKCustomerAnimationUILoader, TKCustomerAnimationUI, engine::LayerLoader> {};
