// "com/vrl/analytics/ChartboostHelper": the Chartboost interstitial. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kChartboostHelper;

class ChartboostHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
