// One HTTP exchange of the desktop network helper through libcurl: a fetch kept in memory or a
// download written to a file, with the failure codes the native side understands.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace javaside {

struct HttpRequest {
  std::string url;
  int32_t method = 1;                     // 1 GET, 2 POST
  std::optional<std::string> parameters;  // "k=v&k=v", or the body when hasBody
  std::optional<std::string> headers;     // "Name=value&Name=value"
  bool hasBody = false;
  int32_t connectTimeoutSeconds = 30;
  int32_t requestTimeoutSeconds = 30;
  std::string downloadPath;  // empty for a fetch
};

struct HttpResult {
  int32_t failureCode = 0;  // 0 on success, else a transport status code (2 server, 3 no connection,
                            // 4 cancelled, 5 invalid, 6 time-out, 8 start failed, 9 empty, 10 not written)
  long httpStatus = 0;
  std::vector<uint8_t> body;                // a fetch's reply
  std::optional<std::string> responseHash;  // the reply's hash header, when sent
};

class HttpClient {
 public:
  static constexpr const char* kResponseHashHeader = "X-ZAR-RESPONSE-HASH";

  // progress(doneBytes, totalBytes) while a download runs; stop() true cancels (code 4).
  static HttpResult perform(const HttpRequest& request, const std::function<bool()>& stop,
                            const std::function<void(int64_t, int64_t)>& progress);
};

}  // namespace javaside
