// The rewarded video calls into the Java class and the hand-over of its reports.
#include "HeyzapAdsWrapperDeleget.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"

// Passes video requests to Java by method name and signature, and brings the outcome back to one
// receiver. The class members forward to the C functions at the end. Between request and report
// the state lives in globals: displayInterstitialAdsJNI copies the registered receiver into
// gDisplayReceiver, and deliverOutcome later calls that copy, so registering another receiver
// meanwhile does not redirect a report already due. The globals have no lock, so requests and
// reports belong on the same thread.
HeyzapAdsWrapperDeleget* heyzapAdsWrapperDeleget_ = nullptr;

namespace {

const char* const kHayzapAds = "com/hayzap/ads/HayzapAds";

// The display that waits for its report, and the receiver it was asked for (null once gone).
bool gDisplayPending = false;
HeyzapAdsWrapperDeleget* gDisplayReceiver = nullptr;

const char* outcomeName(kHeyzapAdOutcome outcome) {
  switch (outcome) {
    case kHeyzapAdOutcomeComplete:
      return "complete";
    case kHeyzapAdOutcomeNotAvailable:
      return "not available";
    case kHeyzapAdOutcomeIncomplete:
      return "incomplete";
  }
  return "unknown";
}

}  // namespace

// Each pointer is cleared only if it names this object, so destroying an old receiver leaves a
// newer registration alone. gDisplayPending stays set, and the report still due ends in
// deliverOutcome's null branch.
HeyzapAdsWrapperDeleget::~HeyzapAdsWrapperDeleget() {
  if (heyzapAdsWrapperDeleget_ == this) heyzapAdsWrapperDeleget_ = nullptr;
  if (gDisplayReceiver == this) gDisplayReceiver = nullptr;
}

void HeyzapAdsWrapperDeleget::setJNIDeleget(HeyzapAdsWrapperDeleget* receiver) { setHeyzapWrapperDelegateJNI(receiver); }
void HeyzapAdsWrapperDeleget::displayInterstitialAds() { displayInterstitialAdsJNI(); }
void HeyzapAdsWrapperDeleget::fetchInterstitialAds() { fetchInterstitialAdsJNI(); }
bool HeyzapAdsWrapperDeleget::checkVideoAdIsAvailable() { return isVideoAdAvailable(); }

bool HeyzapAdsWrapperDeleget::isDisplayPending() { return gDisplayPending; }

void HeyzapAdsWrapperDeleget::deliverOutcome(kHeyzapAdOutcome outcome) {
  if (!gDisplayPending) {
    KWLog::log("\n LOG: rewarded video report '%s' with no display pending: dropped", outcomeName(outcome));
    return;
  }
  // Copied and cleared before the callback, because the receiver may ask for another display from
  // inside it. Clearing afterwards would wipe that new claim.
  HeyzapAdsWrapperDeleget* receiver = gDisplayReceiver;
  gDisplayPending = false;
  gDisplayReceiver = nullptr;
  if (!receiver) {
    KWLog::log("\n LOG: rewarded video report '%s' for a receiver that is gone: dropped", outcomeName(outcome));
    return;
  }
  switch (outcome) {
    case kHeyzapAdOutcomeComplete:
      receiver->onComplete();
      break;
    case kHeyzapAdOutcomeNotAvailable:
      receiver->onFailedToShow();
      break;
    case kHeyzapAdOutcomeIncomplete:
      receiver->onIncomplete();
      break;
  }
}

extern "C" {

void setHeyzapWrapperDelegateJNI(HeyzapAdsWrapperDeleget* receiver) { heyzapAdsWrapperDeleget_ = receiver; }

void displayInterstitialAdsJNI() {
  // Set before the call, so a report raised while the Java method is still running finds its
  // display pending.
  gDisplayPending = true;
  gDisplayReceiver = heyzapAdsWrapperDeleget_;
  if (KWJniBridge::callVoid(kHayzapAds, "onRewardedVideoDisplay", "()V")) return;
  // No Java method: no video and no report will come.
  gDisplayPending = false;
  gDisplayReceiver = nullptr;
}

void fetchInterstitialAdsJNI() { KWJniBridge::callVoid(kHayzapAds, "onRewardedVideoFetch", "()V"); }

bool isVideoAdAvailable() { return KWJniBridge::callBool(kHayzapAds, "getIsVideoAvailable", "()Z", false); }

}  // extern "C"
