// The reports of the rewarded video SDK's Java class "com/hayzap/ads/HayzapAds": each is handed to
// the engine thread, where the video's receiver gets it (HeyzapAdsWrapperDeleget).
#include <jni.h>

#include "Classes/UI/VideoAds/HeyzapAdsWrapperDeleget.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"

namespace {

void report(const char* name, kHeyzapAdOutcome outcome) {
  KWJniCallback::toEngineThread(name, [name, outcome] {
    KWLog::log("\n LOG: rewarded video report %s", name);
    HeyzapAdsWrapperDeleget::deliverOutcome(outcome);
  });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_hayzap_ads_HayzapAds_onAdComplete(JNIEnv*, jclass) {
  report("onAdComplete", kHeyzapAdOutcomeComplete);
}

JNIEXPORT void JNICALL Java_com_hayzap_ads_HayzapAds_onAdNotAvailable(JNIEnv*, jclass) {
  report("onAdNotAvailable", kHeyzapAdOutcomeNotAvailable);
}

JNIEXPORT void JNICALL Java_com_hayzap_ads_HayzapAds_onAdIncomplete(JNIEnv*, jclass) {
  report("onAdIncomplete", kHeyzapAdOutcomeIncomplete);
}

// A video is ready: nothing to do, the offers ask for availability themselves.
JNIEXPORT void JNICALL Java_com_hayzap_ads_HayzapAds_onAdAvailable(JNIEnv*, jclass) {
  KWJniCallback::toEngineThread("onAdAvailable", [] { KWLog::log("\n LOG: rewarded video report onAdAvailable"); });
}

}  // extern "C"
