// TKAnimalAnimationUILoader: lets the layout reader build a TKAnimalAnimationUI where a document
// names the class "TKAnimalAnimationUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKAnimalAnimationUI.h"

class TKAnimalAnimationUILoader : public TKLayoutNodeLoader<TKAnimalAnimationUILoader, TKAnimalAnimationUI> {};
