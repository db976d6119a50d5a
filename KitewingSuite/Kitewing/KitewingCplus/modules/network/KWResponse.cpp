// The status texts, as one table.
#include "KWResponse.h"

#include "KWNetworkHandler.h"

namespace {

// Turns a network handler's status code into a fixed English text. A response asks its handler for
// the code at each call, so nothing is cached here. The code is then searched for in one constant
// table, and a code without a row gets the shared fallback text.
struct StatusText {
  int code;
  const char* text;
};

// The texts are shown to players and compared by callers: keep them exactly as they are.
const StatusText kStatusTexts[] = {
    {kKWResponseStatusNotInitialized, "Request is not initialized"},
    {kKWResponseStatusOK, "Status is OK"},
    {kKWResponseStatusServerError,
     "Some unknown errro while communitcating with server, please try again later"},
    {kKWResponseStatusNoInternet,
     "No internet connection, please make sure you are connected with internet"},
    {kKWResponseStatusCancelled, "Request canceled on user's request"},
    {kKWResponseStatusInvalidRequest, "Request is invalid"},
    {kKWResponseStatusTimeout, "Request timeout"},
    {kKWResponseStatusAuthFailed, "Request failed due to Authentication Method returned false"},
    {kKWResponseStatusStartFailed, "Unknown exception while starting request"},
    {kKWResponseStatusEmptyData, "Request failed tu to empty data received from server"},
    {kKWResponseStatusFileWriteFailed, "Request create couldn't write the file"},
};
const char* const kUnknownStatusText = "Unknown problem with Network Request";

}  // namespace

KWResponse::KWResponse(KWNetworkHandler* handler, KWRequest* request)
    : m_networkHandler(handler), m_request(request) {}

// The 0 given without a handler equals kKWResponseStatusNotInitialized, so getResponseMessage then
// answers "Request is not initialized".
int KWResponse::getStatusCode() const {
  return m_networkHandler ? m_networkHandler->getStatusCode() : 0;
}

const char* KWResponse::getResponseMessage() const {
  return getMessageForStatusCode(getStatusCode());
}

const char* KWResponse::getMessageForStatusCode(int code) {
  // Rows are matched by their code and not by position: 6 gives "Request timeout", while 11 or -1
  // matches no row and gets the fallback.
  for (const StatusText& row : kStatusTexts) {
    if (row.code == code) return row.text;
  }
  return kUnknownStatusText;
}
