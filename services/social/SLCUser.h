// The logged-in player as the social login reports it: a plain record that the social wrapper
// fills and the start-up loader reads.
#pragma once

#include <string>

class SLCUser {
 public:
  // The player's key on the game server ("id" of the login result).
  std::string getUserKey() const { return m_userKey; }
  std::string getUserName() const { return m_userName; }
  int getUserType() const { return m_userType; }
  std::string getUserEmail() const { return m_email; }
  std::string getFBID() const { return m_fbId; }
  std::string getFBName() const { return m_fbName; }
  // The player's own code that friends enter.
  std::string getInviteCode() const { return m_inviteCode; }
  std::string getJoiningDate() const { return m_joiningDate; }

  void setUserKey(const std::string& value) { m_userKey = value; }
  void setUserName(const std::string& value) { m_userName = value; }
  void setUserType(int value) { m_userType = value; }
  void setUserEmail(const std::string& value) { m_email = value; }
  void setFBID(const std::string& value) { m_fbId = value; }
  void setFBName(const std::string& value) { m_fbName = value; }
  void setInviteCode(const std::string& value) { m_inviteCode = value; }
  void setJoiningDate(const std::string& value) { m_joiningDate = value; }

 private:
  std::string m_userKey;
  std::string m_userName;
  int m_userType = 0;
  std::string m_email;
  std::string m_fbId;
  std::string m_fbName;
  std::string m_inviteCode;
  std::string m_joiningDate;
};
