// TKWalkAnimationUILoader: lets the layout reader build a TKWalkAnimationUI where a document names
// the class "TKWalkAnimationUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKWalkAnimationUI.h"
#include "platform/engine/LayerLoader.h"

class TKWalkAnimationUILoader : public TKLayoutNodeLoader<TKWalkAnimationUILoader, TKWalkAnimationUI, engine::LayerLoader> {};
