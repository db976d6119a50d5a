// The logged-in player as the social login reports it: a plain record that the social wrapper
// fills and the start-up loader reads. Later logins overwrite it in place.
#pragma once

#include <cstdint>
#include <string>

// How the player logged in; the Java side and the servers choose the numbers.
typedef int32_t kSLLoginType;
// 0 when not given, else 1 or 2.
typedef int32_t kSLGender;

class SLCUser {
 public:
  // The player's key on the game server ("id" of the login result).
  std::string getUserKey() const { return m_userKey; }
  std::string getUserName() const { return m_userName; }
  int getUserType() const { return m_userType; }
  kSLLoginType getLoginType() const { return m_loginType; }
  kSLGender getGender() const { return m_gender; }
  std::string getUserEmail() const { return m_email; }
  std::string getFBID() const { return m_fbId; }
  std::string getFBName() const { return m_fbName; }
  // The player's own code that friends enter.
  std::string getInviteCode() const { return m_inviteCode; }
  std::string getJoiningDate() const { return m_joiningDate; }
  std::string getAmazonId() const { return m_amazonId; }
  std::string getAmazonName() const { return m_amazonName; }

  void setUserKey(const std::string& value) { m_userKey = value; }
  void setUserName(const std::string& value) { m_userName = value; }
  void setUserType(int value) { m_userType = value; }
  void setLoginType(kSLLoginType value) { m_loginType = value; }
  void setGender(kSLGender value) { m_gender = value; }
  void setUserEmail(const std::string& value) { m_email = value; }
  void setFBID(const std::string& value) { m_fbId = value; }
  void setFBName(const std::string& value) { m_fbName = value; }
  void setInviteCode(const std::string& value) { m_inviteCode = value; }
  void setJoiningDate(const std::string& value) { m_joiningDate = value; }
  void setAmazonId(const std::string& value) { m_amazonId = value; }
  void setAmazonName(const std::string& value) { m_amazonName = value; }

 private:
  std::string m_userKey;
  std::string m_userName;
  int m_userType = 0;
  kSLLoginType m_loginType = 0;
  kSLGender m_gender = 0;
  std::string m_email;
  std::string m_fbId;
  std::string m_fbName;
  std::string m_inviteCode;
  std::string m_joiningDate;
  std::string m_amazonId;
  std::string m_amazonName;
};
