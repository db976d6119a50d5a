// TesseraX: each request is one static Java call of the partner bridge; the SDK's reports come
// back to the handlers here and on to the delegate.
#include "TesseraX.h"

#include <mutex>
#include <utility>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TesseraBridge.h"
#include "TesseraWrapperDelegate.h"
#include "platform/engine/Scheduler.h"

namespace {

// Filled on first use by sharedInstance() and emptied by purgeSharedInstance();
// delegateDestroyed() only looks into it, so a wrapper is never made just to forget a delegate.
KWSharedSlot<TesseraX> sShared;

// The game's source of the invite code (engine thread only), and the copy read from it that the
// SDK may ask for from any thread.
std::function<std::string()> sInviteCodeSource;
// Guards sPublishedInviteCode alone. sInviteCodeSource has no lock, which is why setting it and
// calling it must stay on the engine thread.
std::mutex sPublishedMutex;
std::string sPublishedInviteCode;

}  // namespace

TesseraX* TesseraX::sharedInstance() {
  return sShared.get([] { return new TesseraX(); });
}

void TesseraX::purgeSharedInstance() { sShared.purge(); }

// Runs from the delegate's base destructor, when its derived part is already gone, so the pointer
// is only compared and never called through.
void TesseraX::delegateDestroyed(TesseraWrapperDelegate* delegate) {
  TesseraX* wrapper = sShared.existing();
  // A delegate that was replaced earlier changes nothing here: a pending reply now belongs to the
  // newer delegate and must stay scheduled.
  if (wrapper == nullptr || wrapper->m_delegate != delegate) return;
  wrapper->m_delegate = nullptr;
  // No scheduler means nothing is pending; never make one while things are torn down.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TesseraX::membershipFriendListCompletedCallback), wrapper);
}

TesseraX::~TesseraX() { forgetTesseraWrapper(this); }

void TesseraX::setInviteCodeSource(std::function<std::string()> source) { sInviteCodeSource = std::move(source); }

std::string TesseraX::publishedInviteCode() {
  std::lock_guard<std::mutex> lock(sPublishedMutex);
  return sPublishedInviteCode;
}

void TesseraX::publishInviteCode() {
  // The source runs before the lock is taken, so game code is never called with the mutex held,
  // and a source that itself asked for publishedInviteCode() would not lock it twice. Without a
  // source the copy becomes empty, even if it held a code before.
  std::string code = sInviteCodeSource ? sInviteCodeSource() : std::string();
  std::lock_guard<std::mutex> lock(sPublishedMutex);
  sPublishedInviteCode = std::move(code);
}

std::string TesseraX::getInviteCode() {
  // Reading the code also refreshes the copy other threads see, so this belongs on the engine
  // thread; other threads use publishedInviteCode().
  publishInviteCode();
  return publishedInviteCode();
}

// ---- Facebook ----

void TesseraX::inviteFacebookFriendsWithDelegate(TesseraWrapperDelegate* delegate) {
  // The delegate is stored and the code published before the Java call, so that a report, or a
  // question for the code, that comes as soon as the request starts finds both up to date.
  m_delegate = delegate;
  publishInviteCode();
  inviteFacebookFriendsWithDelegateJNI(this);
}

void TesseraX::postMsgOnFacebookWallWithDelegate(TesseraWrapperDelegate* delegate, const std::string& first,
                                                 const std::string& second, const std::string& third,
                                                 const std::string& fourth, const std::string&) {
  m_delegate = delegate;
  publishInviteCode();
  postMsgOnFacebookWallWithDelegateJNI(this, first, second, third, fourth);
}

void TesseraX::getFacebookInstalledFriendsWithDelegate(TesseraWrapperDelegate* delegate) {
  m_delegate = delegate;
  publishInviteCode();
  getFacebookInstalledFriendsWithDelegateJNI(this);
}

void TesseraX::logoutFromFacebook() { logoutFromFacebookJNI(); }

bool TesseraX::isFacebookLoggedIn() { return isFacebookLoggedInJNI(); }

// ---- events ----

void TesseraX::logEvent(const std::string& eventName) {
  setTesseraWrapperDelegate(this);
  publishInviteCode();
  logEventJNI(eventName);
}

void TesseraX::logEventWithParams(const std::string& eventName, const std::string& parameters) {
  publishInviteCode();
  logEventWithParamsJNI(eventName, parameters);
  setTesseraWrapperDelegate(this);
}

void TesseraX::loadGooglePlus(const std::string& text) { googlePlusJNI(text); }

void TesseraX::hideGooglePlusBtn() { hideGplusBtnJNI(); }

bool TesseraX::tesseraIsTakeoversOffersAvailable() { return tesseraIsTakeoversOffersAvailableJNI(); }

void TesseraX::openGlitterpop() { openGlitterpopJNI(); }

// ---- membership and friend codes ----

void TesseraX::initializeTesseraMembership(const std::string& inviteCode, bool flag) {
  setTesseraWrapperDelegate(this);
  publishInviteCode();
  initializeTesseraMembershipJNI(inviteCode, flag);
}

void TesseraX::findMemberWithFriendCode(TesseraWrapperDelegate* delegate, const KWArray* codes) {
  m_delegate = delegate;
  setTesseraWrapperDelegate(this);
  // Written by the JSON writer, so a code holding a quote or a backslash stays one element.
  KWRef<KWArray> request = KWMakeRef<KWArray>();
  // A null list gives a count of 0, so the lookup is still sent, with an empty array.
  const int count = codes != nullptr ? codes->count() : 0;
  for (int i = 0; i < count; ++i) {
    // One element is added for each index, so positions match the caller's list: three codes whose
    // second is not a text go out as three elements with the second empty.
    request->addValue(KWMakeRef<KWString>(codes->getStringValueAtIndex(i, "")).get());
  }
  publishInviteCode();
  findMemberWithFriendCodeJNI(KWJsonUtil::getStringFromArray(request.get()));
}

void TesseraX::membershipFriendListCompleted(const std::string& reply) {
  // Stored before the pending check, so the latest text wins. With replies at 0, 2 and 4 seconds,
  // the second replaces the first and goes out at 3, and the third starts a new wait that ends at
  // 7.
  m_friendListReply = reply;
  const engine::SEL_SCHEDULE deliver = ENGINE_SCHEDULE_SEL(TesseraX::membershipFriendListCompletedCallback);
  engine::Scheduler* scheduler = getScheduler();
  // A reply during the wait replaces the text and keeps the pending delivery and its time.
  if (scheduler->isScheduled(deliver, this)) return;
  scheduler->scheduleSelector(deliver, this, 0.0f, 0, kFriendListDeliveryDelay, false);
}

void TesseraX::membershipFriendListCompletedCallback(float) {
  // onCompletion receives a reference to m_friendListReply, which the next reply overwrites, so a
  // delegate that needs the text later must copy it.
  if (m_delegate) m_delegate->onCompletion(m_friendListReply);
  // The delegate may have cleared itself in onCompletion.
  if (m_delegate) m_delegate->tesseraProcessEnded();
}

// ---- purchases ----

void TesseraX::buyProduct(const std::string& productId) { tesseraBuyProduct(productId); }

void TesseraX::removePending() { tesseraRemovePending(); }

void TesseraX::consumePendingItem() { tesseraConsumePendingPurchases(); }

std::string TesseraX::getBundleIdForProdcutId(const std::string& productId) {
  return getBundleIdForProdcutIdJNI(productId);
}

std::string TesseraX::getLocalizedPriceForProductId(const std::string&) { return std::string(); }

void TesseraX::inAppStarted() { KWInAppCWrapper::sharedInstance()->inappStartCalled(); }

void TesseraX::inAppEnded() { KWInAppCWrapper::sharedInstance()->inappEndCalled(); }

void TesseraX::inAppShowProgress() { KWInAppCWrapper::sharedInstance()->inAppShowProgress(); }

void TesseraX::inAppHideProgress() { KWInAppCWrapper::sharedInstance()->inAppHideProgress(); }

void TesseraX::onConsumeFailed(int code) {
  KWAndroidInAppStruct record;
  // Only the result code is filled in here. The record lives on the stack, so its address is good
  // just for the duration of the call.
  record.resultCode = static_cast<int32_t>(code);
  KWInAppCWrapper::sharedInstance()->didConsumeProductFailed(&record);
}

void TesseraX::eventDidReceiveWithParameters(const std::string&, KWMap*) {}

// ---- reports ----

void TesseraX::onGetFacebookInstallGameFriendsSuccess(const std::string& first, const std::string& second) {
  // The report does not say which request it answers; it goes to the delegate stored last, and is
  // dropped when there is none.
  if (m_delegate) m_delegate->tesseraWrapperInstalledFriendsSuccess(first, second);
}

void TesseraX::onTeserraProcessStarted() {
  if (m_delegate) m_delegate->tesseraProcessStarted();
}

void TesseraX::onTeserraProcessEnded() {
  if (m_delegate) m_delegate->tesseraProcessEnded();
}

void TesseraX::onError() {
  if (m_delegate) m_delegate->onError();
}
