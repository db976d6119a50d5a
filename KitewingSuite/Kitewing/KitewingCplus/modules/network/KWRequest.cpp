// Request fields and the retained parameter and header maps.
#include "KWRequest.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Keeps the values of one exchange and holds a reference to each map it was given until the
// request ends or, for headers, until they are replaced.
KWRequest::KWRequest() = default;

KWRequest::KWRequest(kKWRequestType type, kKWRequestMethod method, int tag, const std::string& url,
                     KWMap* params, const std::string& postBody)
    : m_requestType(type),
      m_requestMethod(method),
      m_tag(tag),
      m_url(url),
      m_params(params),
      m_postBody(postBody) {
  if (m_params) m_params->retain();
}

KWRequest::~KWRequest() {
  if (m_params) m_params->release();
  if (m_headerParams) m_headerParams->release();
}

bool KWRequest::validate(const std::string& url) { return !url.empty(); }

void KWRequest::setCustomHeaders(KWMap* headers) {
  if (headers == m_headerParams) return;
  // Retaining first keeps alive a new map that only the old one was holding.
  if (headers) headers->retain();
  if (m_headerParams) m_headerParams->release();
  m_headerParams = headers;
}
