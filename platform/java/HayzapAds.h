// "com/hayzap/ads/HayzapAds": the rewarded video SDK of the Heyzap ad network. The desktop has no
// ad network: "getIsVideoAvailable" answers the device setting "rewardedVideoAvailable" (a number,
// non-zero for yes; none by default), and after "onRewardedVideoDisplay" a worker thread reports
// the outcome the setting "rewardedVideoOutcome" names ("complete", the default, "incomplete" or
// "notAvailable"; "notAvailable" whenever no video is available), as the SDK does from its own
// threads on a device. "onRewardedVideoFetch" only logs. Tests post the reports themselves.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kHayzapAds;

class HayzapAds {
 public:
  static const HelperClass& helperClass();

  // The native reports, made now on the calling thread.
  static void postAdComplete();
  static void postAdNotAvailable();
  static void postAdIncomplete();
  static void postAdAvailable();
};

}  // namespace javaside
