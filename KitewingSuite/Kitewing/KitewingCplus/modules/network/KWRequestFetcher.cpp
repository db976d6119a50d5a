// Creation of fetch requests.
#include "KWRequestFetcher.h"

// Builds fetch requests through two factories that return null when the URL fails validate, before
// anything is allocated. A parameter map makes a GET with an empty body, and a text body makes a
// POST with no map.
KWRequestFetcher::KWRequestFetcher(kKWRequestMethod method, int tag, const std::string& url,
                                   KWMap* params, const std::string& body)
    : KWRequest(kKWRequestTypeFetch, method, tag, url, params, body) {}

KWRequestFetcher* KWRequestFetcher::getNewInstance(const std::string& url, int tag, KWMap* params) {
  if (!validate(url)) return nullptr;
  return new KWRequestFetcher(kKWRequestMethodGet, tag, url, params, std::string());
}

KWRequestFetcher* KWRequestFetcher::getNewInstance(const std::string& url, int tag,
                                                   const std::string& body) {
  if (!validate(url)) return nullptr;
  return new KWRequestFetcher(kKWRequestMethodPost, tag, url, nullptr, body);
}
