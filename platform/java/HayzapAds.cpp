// The desktop rewarded video: availability and outcome from the device settings, the outcome
// reported from a worker thread.
#include "platform/java/HayzapAds.h"

#include <string>

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

namespace javaside {

// Plays the part of a rewarded video SDK without showing a video. A display request turns the
// device settings into the name of one native report, and a worker thread then makes that report.
// The settings are read anew on each request, so a changed setting takes effect at the next one.
const char* const kHayzapAds = "com/hayzap/ads/HayzapAds";

namespace {

const char* const kTag = "HayzapAds";

bool videoAvailable() { return JavaSide::instance().settings().number("rewardedVideoAvailable") != 0; }

// The native report for the display just asked for.
const char* outcomeReport() {
  // Availability is tested first and overrides the outcome setting. A missing or unknown outcome
  // text counts as complete.
  if (!videoAvailable()) return "onAdNotAvailable";
  const std::string outcome = JavaSide::instance().settings().text("rewardedVideoOutcome");
  if (outcome == "incomplete") return "onAdIncomplete";
  if (outcome == "notAvailable") return "onAdNotAvailable";
  return "onAdComplete";
}

jni::Value getIsVideoAvailable(const jni::Args&) {
  const bool available = videoAvailable();
  os::logPrint(os::kLogInfo, kTag, "getIsVideoAvailable: %s", available ? "yes" : "no");
  return available;
}

jni::Value onRewardedVideoDisplay(const jni::Args&) {
  const char* report = outcomeReport();
  os::logPrint(os::kLogInfo, kTag, "onRewardedVideoDisplay: reports %s", report);
  // The outcome is fixed before the worker starts, so a settings change in between has no effect.
  // Capturing the bare pointer works because outcomeReport returns string literals, which outlive
  // the worker.
  JavaSide::instance().startWorker([report] { callNativeNow(kHayzapAds, report); });
  return jni::Null{};
}

jni::Value onRewardedVideoFetch(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "onRewardedVideoFetch");
  return jni::Null{};
}

}  // namespace

const HelperClass& HayzapAds::helperClass() {
  static const HelperClass cls{kHayzapAds,
                               {
                                   {"getIsVideoAvailable", "()Z", &getIsVideoAvailable},
                                   {"onRewardedVideoDisplay", "()V", &onRewardedVideoDisplay},
                                   {"onRewardedVideoFetch", "()V", &onRewardedVideoFetch},
                               },
                               nullptr};
  return cls;
}

// These four bypass the settings: the named report goes out whatever availability or outcome is
// configured.
void HayzapAds::postAdComplete() { callNativeNow(kHayzapAds, "onAdComplete"); }
void HayzapAds::postAdNotAvailable() { callNativeNow(kHayzapAds, "onAdNotAvailable"); }
void HayzapAds::postAdIncomplete() { callNativeNow(kHayzapAds, "onAdIncomplete"); }
void HayzapAds::postAdAvailable() { callNativeNow(kHayzapAds, "onAdAvailable"); }

}  // namespace javaside
