// TKHelpModel: one request for a friend's help (a withered tree's revival): the object that needs
// help, the friend who helped and the request's status, with its change map and server read.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "TKTreeRevivalManager.h"

class KWMap;

class TKHelpModel : public KWObject {
 public:
  TKHelpModel() = default;

  // A new map: "session_num", "cid", "helper_id", "help_status", "helper_facebook_id", "helper_name".
  virtual KWMap* getMapR();
  // The bodies of the four help requests (new maps); getMapR() in the base.
  virtual KWMap* getSendGiftDataR();
  virtual KWMap* getHelpRequestDataR();
  virtual KWMap* getCancelRequestDataR();
  virtual KWMap* getHelpNeighbourDataR();
  // False without "cid" or "help_status"; the helper texts are kept in the second case.
  virtual bool populate(KWMap* map);

  int32_t getSessionNum() const { return m_sessionNum; }
  void setSessionNum(int32_t number) { m_sessionNum = number; }
  const std::string& getClientID() const { return m_clientId; }
  void setClientID(const std::string& id) { m_clientId = id; }
  const std::string& getHelperID() const { return m_helperId; }
  void setHelperID(const std::string& id) { m_helperId = id; }
  const std::string& getHelperName() const { return m_helperName; }
  void setHelperName(const std::string& name) { m_helperName = name; }
  const std::string& getHelperFbId() const { return m_helperFbId; }
  void setHelperFbId(const std::string& id) { m_helperFbId = id; }
  tk_kHelpType getHelpStatus() const { return m_status; }
  void setHelpStatus(tk_kHelpType status) { m_status = status; }

 private:
  int32_t m_sessionNum = 0;
  std::string m_clientId;
  std::string m_helperId;
  std::string m_helperName;
  std::string m_helperFbId;
  tk_kHelpType m_status = kHelpTypeNone;
};
