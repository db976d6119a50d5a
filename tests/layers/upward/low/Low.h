// A lower layer that wrongly reaches up: the layer check must refuse this tree.
#pragma once
#include "high/High.h"
