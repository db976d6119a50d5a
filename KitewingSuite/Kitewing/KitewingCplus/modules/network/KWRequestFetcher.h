// A request whose reply bytes come back in memory.
#pragma once

#include <string>

#include "KWRequest.h"

class KWRequestFetcher : public KWRequest {
 public:
  // A GET with the parameter map (retained, may be null); null when the URL is empty.
  static KWRequestFetcher* getNewInstance(const std::string& url, int tag, KWMap* params);
  // A POST with the text body; null when the URL is empty.
  static KWRequestFetcher* getNewInstance(const std::string& url, int tag, const std::string& body);

 private:
  KWRequestFetcher(kKWRequestMethod method, int tag, const std::string& url, KWMap* params,
                   const std::string& body);
};
