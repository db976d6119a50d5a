// HeyzapAdsWrapperDeleget: the native side of the rewarded video SDK's Java class
// "com/hayzap/ads/HayzapAds": the three calls into it and the one receiver of its reports.
// A receiver registers itself, then asks for a display; the first report after that display goes
// to the receiver registered when it was asked for, and any later report is dropped (logged) until
// the next display. The reports reach it on the engine thread (jni/HeyzapAdsBridge.cpp). A
// receiver withdraws itself when destroyed, so no report reaches a freed object.
#pragma once

// What the Java class reported about the video on display.
enum kHeyzapAdOutcome {
  kHeyzapAdOutcomeComplete,      // watched to the end
  kHeyzapAdOutcomeNotAvailable,  // no video could be shown
  kHeyzapAdOutcomeIncomplete,    // closed before its end
};

class HeyzapAdsWrapperDeleget {
 public:
  HeyzapAdsWrapperDeleget() = default;
  HeyzapAdsWrapperDeleget(const HeyzapAdsWrapperDeleget&) = delete;
  HeyzapAdsWrapperDeleget& operator=(const HeyzapAdsWrapperDeleget&) = delete;
  // Withdraws the registration and a display's claim held by this receiver.
  virtual ~HeyzapAdsWrapperDeleget();

  virtual void onComplete() = 0;
  virtual void onFailedToShow() = 0;
  virtual void onShow() {}
  virtual void onHide() {}
  // A video closed before its end: nothing is granted; a receiver may let go of what it held.
  virtual void onIncomplete() {}
  virtual void onFailedToFetch() {}

  // The forwarding members of the native calls below.
  void setJNIDeleget(HeyzapAdsWrapperDeleget* receiver);
  void displayInterstitialAds();
  void fetchInterstitialAds();
  bool checkVideoAdIsAvailable();

  // Engine thread: the report of the Java class, for the receiver of the pending display.
  static void deliverOutcome(kHeyzapAdOutcome outcome);
  // Whether a display waits for its report (for the tests and the log).
  static bool isDisplayPending();
};

// The receiver last registered; not owned. Null at start and after it was destroyed.
extern HeyzapAdsWrapperDeleget* heyzapAdsWrapperDeleget_;

extern "C" {
void setHeyzapWrapperDelegateJNI(HeyzapAdsWrapperDeleget* receiver);
// "onRewardedVideoDisplay" ()V; the display waits for a report unless the Java method is missing.
void displayInterstitialAdsJNI();
// "onRewardedVideoFetch" ()V.
void fetchInterstitialAdsJNI();
// "getIsVideoAvailable" ()Z; false when the method is missing.
bool isVideoAdAvailable();
}
