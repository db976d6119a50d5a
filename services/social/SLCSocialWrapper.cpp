// The social login wrapper: requests go to the Java social helper through the bridge; its
// reports come back to the handlers here and on to the current delegate. The user key, e-mail
// address and Facebook id identify the player, so the log only says that a login arrived.
#include "SLCSocialWrapper.h"

#include <algorithm>
#include <iterator>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "SLCSocialBridge.h"
#include "SLCSocialWrapperDelegate.h"
#include "SLCUser.h"

namespace {

// Holds the one social login object, which stands between game features and the Java side. A
// request stores its delegate and calls the bridge; a report later enters through an "on" handler,
// which updates the stored user or texts where needed and then notifies the delegate. Only one
// delegate is current, and it is looked up when the report arrives, so a newer request also
// receives the results of an older one still running. The user record is created by the first
// readable login and reused by later ones.
KWSharedSlot<SLCSocialWrapper> sShared;

// "1" and "2" are the two given genders; anything else, "01" or " 1" included, is none.
kSLGender genderOf(const std::string& text) {
  if (text == "1") return 1;
  if (text == "2") return 2;
  return 0;
}

}  // namespace

SLCSocialWrapper* SLCSocialWrapper::sharedInstance() {
  return sShared.get([] { return new SLCSocialWrapper(); });
}

void SLCSocialWrapper::purgeSharedInstance() { sShared.purge(); }

void SLCSocialWrapper::delegateDestroyed(SLCSocialWrapperDelegate* delegate) {
  SLCSocialWrapper* wrapper = sShared.existing();
  if (wrapper == nullptr) return;
  if (wrapper->m_delegate == delegate) wrapper->m_delegate = nullptr;
  for (auto it = wrapper->m_pictureAskers.begin(); it != wrapper->m_pictureAskers.end();) {
    std::vector<SLCSocialWrapperDelegate*>& askers = it->second;
    askers.erase(std::remove(askers.begin(), askers.end(), delegate), askers.end());
    it = askers.empty() ? wrapper->m_pictureAskers.erase(it) : std::next(it);
  }
  for (std::vector<SLCSocialWrapperDelegate*>* delivery : wrapper->m_deliveries) {
    std::replace(delivery->begin(), delivery->end(), delegate, static_cast<SLCSocialWrapperDelegate*>(nullptr));
  }
}

SLCSocialWrapper::~SLCSocialWrapper() {
  // The bridge must let go first, or a late callback could reach a destroyed wrapper. Deleting the
  // user also ends the life of any pointer obtained from getUser() or a success report.
  forgetSocialWrapper(this);
  delete m_user;
}

// ---- requests ----

void SLCSocialWrapper::initiateProcessWithDelegate(SLCSocialWrapperDelegate* delegate) {
  // Set before the bridge call, so a report that comes before the call returns goes to the new
  // delegate and not the previous one.
  m_delegate = delegate;
  processLogin(this);
}

void SLCSocialWrapper::initiateFacebookLoginWithDelegate(SLCSocialWrapperDelegate* delegate) {
  m_delegate = delegate;
  processFBlogin(this);
}

bool SLCSocialWrapper::getIsExistingUser() const { return getIsExistingUserJNI(); }

bool SLCSocialWrapper::getIsUserLoginScreen() const { return getIsUserLoginScreenJNI(); }

bool SLCSocialWrapper::getIsFacebookLoggedIn() const { return getIsFacebookLoggedInJNI(); }

void SLCSocialWrapper::postMessageOnWall(SLCSocialWrapperDelegate* delegate, const std::string& first,
                                         const std::string& second, const std::string& third,
                                         const std::string& fourth) {
  m_delegate = delegate;
  // This bridge call takes no wrapper, so it does not make this object the callback target; the
  // same holds for showFriendList.
  postMessageOnWallJNI(first, second, third, fourth);
}

void SLCSocialWrapper::getProfilePictureForUser(SLCSocialWrapperDelegate* delegate, const std::string& facebookId,
                                                int tag) {
  m_delegate = delegate;
  if (delegate != nullptr) {
    std::vector<SLCSocialWrapperDelegate*>& askers = m_pictureAskers[{facebookId, tag}];
    if (std::find(askers.begin(), askers.end(), delegate) == askers.end()) askers.push_back(delegate);
  }
  getFBProfilePicJNI(this, tag, facebookId);
}

void SLCSocialWrapper::loadFriendListWithDelegate(SLCSocialWrapperDelegate* delegate, const std::string&,
                                                  const std::string&) {
  m_delegate = delegate;
  showFriendList();
}

void SLCSocialWrapper::getFriendsListWithInstalledGameWithDelegate(SLCSocialWrapperDelegate* delegate) {
  m_delegate = delegate;
  getInstalledGameFriendsList(this);
}

void SLCSocialWrapper::inviteViaFBWithDelegate(SLCSocialWrapperDelegate* delegate) {
  m_delegate = delegate;
  inviteViaFbFeed(this);
}

void SLCSocialWrapper::logoutFB() { processFBlogout(); }

// Builds the record under the same keys that onLoginSuccess reads, so a key changed in one place
// must change in the other. A null user gives an empty text, not an empty JSON object.
std::string SLCSocialWrapper::userDataText(const SLCUser* user) {
  if (user == nullptr) return std::string();
  KWRef<KWMap> data = KWMakeRef<KWMap>();
  auto put = [&data](const char* key, const std::string& value) {
    data->setKeyValue(key, KWMakeRef<KWString>(value).get());
  };
  put("id", user->getUserKey());
  put("username", user->getUserName());
  put("email", user->getUserEmail());
  put("fbId", user->getFBID());
  put("fbName", user->getFBName());
  put("inviteCode", user->getInviteCode());
  put("joiningDate", user->getJoiningDate());
  put("amazonId", user->getAmazonId());
  put("amazonName", user->getAmazonName());
  // Written as it was read, so that a saved record logs in again with the same gender.
  put("gender", std::to_string(user->getGender()));
  // Numbers are stored as decimal text because the login reader fetches text and converts it: type
  // 3 becomes "3" and reads back as 3.
  put("loginType", std::to_string(user->getLoginType()));
  put("userType", std::to_string(user->getUserType()));
  return KWJsonUtil::getStringFromMap(data.get());
}

void SLCSocialWrapper::saveUserData(const SLCUser* user) {
  // Without this check a null user would send the Java side an empty text to save.
  if (user == nullptr) return;
  saveUserJNI(userDataText(user));
}

// ---- reports ----

void SLCSocialWrapper::onLoginSuccess(const std::string& loginText) {
  // adopt() takes over the newly created map, so it is released on each return path.
  KWRef<KWMap> login = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(loginText));
  if (!login) {
    KWLog::log("\n LOG: SLCSocialWrapper::onLoginSuccess the login result is not a JSON object");
    // Takes the ordinary failure path, so the delegate still gets an answer. An earlier user
    // record stays untouched.
    onLoginFailed("unreadable login result");
    return;
  }
  auto text = [&login](const char* key) { return login->getStringValueForKey(key, ""); };
  // Reusing the object keeps pointers from earlier logins valid, though their contents change.
  // Each field is overwritten, so a key absent from this result replaces the old value with an
  // empty text, or with 0 for the gender.
  if (!m_user) m_user = new SLCUser();
  m_user->setUserKey(text("id"));
  m_user->setInviteCode(text("inviteCode"));
  m_user->setUserName(text("username"));
  m_user->setUserEmail(text("email"));
  m_user->setFBID(text("fbId"));
  m_user->setFBName(text("fbName"));
  m_user->setJoiningDate(text("joiningDate"));
  m_user->setAmazonId(text("amazonId"));
  m_user->setAmazonName(text("amazonName"));
  m_user->setLoginType(KWUtil::stringToInt(text("loginType")));
  m_user->setGender(genderOf(text("gender")));
  m_user->setUserType(KWUtil::stringToInt(text("userType")));
  KWLog::log("\n LOG: SLCSocialWrapper::onLoginSuccess a login arrived (login type %d, user type %d)",
             static_cast<int>(m_user->getLoginType()), m_user->getUserType());
  // Comes last, so the delegate sees a completely filled record.
  socialDidSucceeded();
}

void SLCSocialWrapper::onLoginFailed(const std::string& reason) {
  KWLog::log("\n LOG: SLCSocialWrapper::onLoginFailed %s", reason.c_str());
  // Stored first because socialDidFailed() takes no argument and reads the reason from this
  // member. A later success does not clear it.
  m_failureReason = reason;
  socialDidFailed();
}

void SLCSocialWrapper::onGetInstallGameFriendsSuccess(const std::string& first, const std::string& second) {
  m_installedFriendsFirst = first;
  m_installedFriendsSecond = second;
  socialInstalledFriendsDidSucceeded();
}

void SLCSocialWrapper::onFacebookConnectionFailed(const std::string& message) {
  if (m_delegate) m_delegate->facebookConnectionFailed(message);
}

void SLCSocialWrapper::onSocialProcessStarted() {
  if (m_delegate) m_delegate->socialProcessStarted();
}

void SLCSocialWrapper::onSocialProcessEnded() {
  if (m_delegate) m_delegate->socialProcessEnded();
}

void SLCSocialWrapper::onSocialInviteSuccess(const std::string& text) {
  if (m_delegate) m_delegate->onSocialInviteSuccess(text);
}

std::vector<SLCSocialWrapperDelegate*> SLCSocialWrapper::takePictureAskers(const std::string& userId, int tag) {
  auto it = m_pictureAskers.find({userId, tag});
  if (it == m_pictureAskers.end()) {
    if (m_delegate == nullptr) return {};
    return {m_delegate};
  }
  std::vector<SLCSocialWrapperDelegate*> askers = std::move(it->second);
  m_pictureAskers.erase(it);
  return askers;
}

// An asker that goes away while an earlier one handles the picture is asked nothing.
void SLCSocialWrapper::deliverPicture(const std::string& userId, int tag,
                                      const std::function<void(SLCSocialWrapperDelegate*)>& deliver) {
  std::vector<SLCSocialWrapperDelegate*> askers = takePictureAskers(userId, tag);
  m_deliveries.push_back(&askers);
  for (size_t i = 0; i < askers.size(); ++i) {
    if (askers[i] != nullptr) deliver(askers[i]);
  }
  m_deliveries.pop_back();
}

void SLCSocialWrapper::onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) {
  deliverPicture(userId, tag, [&](SLCSocialWrapperDelegate* asker) {
    asker->onSocialProffileImageDownload(path, tag, userId);
  });
}

void SLCSocialWrapper::onSocialProfileImageSuccess(const std::string& userId, int tag, const uint32_t* pixels,
                                                   int width, int height, int count) {
  deliverPicture(userId, tag, [&](SLCSocialWrapperDelegate* asker) {
    asker->onSocialProfileImageSuccess(userId, tag, pixels, width, height, count);
  });
}

void SLCSocialWrapper::socialDidFailed() {
  if (m_delegate) m_delegate->SLSocialWrapperFailed(m_failureReason);
}

void SLCSocialWrapper::socialDidSucceeded() {
  // The user is checked as well because this method is public and could be called before any login
  // has created the record.
  if (m_delegate && m_user) m_delegate->SLSocialWrapperSuccess(m_user);
}

void SLCSocialWrapper::socialInstalledFriendsDidSucceeded() {
  if (m_delegate) m_delegate->SLSocialWrapperInstalledFriendsSuccess(m_installedFriendsFirst, m_installedFriendsSecond);
}
