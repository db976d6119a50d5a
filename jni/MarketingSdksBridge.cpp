// The reports of the ads SDKs' Java classes and the nGage reward: each reaches the wrapper on the
// engine thread; an ads report reaches the wrapper that asked for it, once.
#include <jni.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "services/marketing/marketingSdksX.h"
#include "services/marketing/nGageX.h"

namespace {

// The target is cleared before the handler runs, so a request made inside the report keeps its own.
void report(const char* name, void (marketingSdksX::*handler)()) {
  KWJniCallback::toEngineThread(name, [name, handler] {
    KWLog::log("\n LOG: marketing report %s", name);
    marketingSdksX* target = delegate_;
    delegate_ = nullptr;
    if (target) (target->*handler)();
  });
}

}  // namespace

// The bridge's own control of the report target; nothing in the game calls them.
void setDelegate(marketingSdksX* target) { delegate_ = target; }
void invalidateDelegate() { delegate_ = nullptr; }

extern "C" {

JNIEXPORT void JNICALL Java_com_vrl_analytics_SponsorPayHelper_onSPVideoFinishedCompleted(JNIEnv*, jclass) {
  report("onSPVideoFinishedCompleted", &marketingSdksX::onSPVideoFinishedCompleted);
}

JNIEXPORT void JNICALL Java_com_vrl_analytics_SponsorPayHelper_onSPVideoFinishedUnCompleted(JNIEnv*, jclass) {
  report("onSPVideoFinishedUnCompleted", &marketingSdksX::onSPVideoFinishedUnCompleted);
}

JNIEXPORT void JNICALL Java_com_vrl_analytics_SponsorPayHelper_onSPVideoInterrupted(JNIEnv*, jclass) {
  report("onSPVideoInterrupted", &marketingSdksX::onSPVideoInterrupted);
}

JNIEXPORT void JNICALL Java_com_vrl_analytics_SponsorPayHelper_onSPVideoAvailable(JNIEnv*, jclass) {
  report("onSPVideoAvailable", &marketingSdksX::onSPVideoAvailable);
}

JNIEXPORT void JNICALL Java_com_vrl_analytics_SponsorPayHelper_onSPVideoNotAvailable(JNIEnv*, jclass) {
  report("onSPVideoNotAvailable", &marketingSdksX::onSPVideoNotAvailable);
}

JNIEXPORT void JNICALL Java_com_vrl_analytics_AmazonAdsHelper_onProcessStarted(JNIEnv*, jclass) {
  report("onProcessStarted", &marketingSdksX::onProcessStarted);
}

// A reward granted by nGage; dropped before the session has started.
JNIEXPORT void JNICALL Java_com_vrl_analytics_nGageHelper_nGageRewardNative(JNIEnv*, jclass, jint reward) {
  const int32_t amount = static_cast<int32_t>(reward);
  KWJniCallback::toEngineThread("nGageRewardNative", [amount] {
    KWLog::log("\n LOG: nGage reward %d", static_cast<int>(amount));
    if (nGageWrapperDelegate_) nGageWrapperDelegate_->onReceiveReward(amount);
  });
}

}  // extern "C"
