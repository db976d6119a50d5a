// Names a header of another folder by its bare name: the check must refuse this tree.
#pragma once
#include "Two.h"
