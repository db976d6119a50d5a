// TKLayer: the default shortage callback only leaves a trace.
#include "TKLayer.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

void TKLayer::resourceNeededCallback(bool, int) { KWLog::log("TKLayer::resourceNeededCallback "); }
