// The description of one HTTP exchange that the app's Java part carries out: kind, method, URL,
// parameters, headers, body and time-outs. Fetches and downloads derive from it.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

enum kKWRequestType : int {
  kKWRequestTypeNone = 0,      // made with the default constructor
  kKWRequestTypeFetch = 1,     // the reply comes back in memory
  kKWRequestTypeDownload = 2,  // the Java side writes the reply to a file
};

enum kKWRequestMethod : int {
  kKWRequestMethodGet = 1,   // may carry a parameter map, never a body
  kKWRequestMethodPost = 2,  // carries a text body
};

class KWRequest : public KWObject {
 public:
  static constexpr int kDefaultTimeoutSeconds = 30;

  KWRequest();
  ~KWRequest() override;

  // True when the URL is not empty.
  static bool validate(const std::string& url);

  kKWRequestType getRequestType() const { return m_requestType; }
  kKWRequestMethod getRequestMethod() const { return m_requestMethod; }
  int getTag() const { return m_tag; }

  void setURL(const std::string& url) { m_url = url; }
  const std::string& getURL() const { return m_url; }

  void setTimeoutRequest(int seconds) { m_timeoutRequest = seconds; }
  int getTimeoutRequest() const { return m_timeoutRequest; }
  void setTimeoutConnection(int seconds) { m_timeoutConnection = seconds; }
  int getTimeoutConnection() const { return m_timeoutConnection; }

  // Lent, may be null.
  KWMap* getParams() const { return m_params; }
  KWMap* getHeaderParams() const { return m_headerParams; }
  const std::string& getPostBody() const { return m_postBody; }

  // The caller's object rides along; the request never owns or reads it.
  void setCustomObj(void* object) { m_customObj = object; }
  void* getCustomObj() const { return m_customObj; }

  // Retains the new map and releases the old one; null clears the headers.
  void setCustomHeaders(KWMap* headers);

 protected:
  // params is retained (may be null); a request with a body uses the POST method.
  KWRequest(kKWRequestType type, kKWRequestMethod method, int tag, const std::string& url,
            KWMap* params, const std::string& postBody);

 private:
  kKWRequestType m_requestType = kKWRequestTypeNone;
  kKWRequestMethod m_requestMethod = kKWRequestMethodGet;
  int m_tag = 0;
  std::string m_url;
  void* m_customObj = nullptr;
  KWMap* m_params = nullptr;
  KWMap* m_headerParams = nullptr;
  std::string m_postBody;
  int m_timeoutRequest = kDefaultTimeoutSeconds;
  int m_timeoutConnection = kDefaultTimeoutSeconds;
};
