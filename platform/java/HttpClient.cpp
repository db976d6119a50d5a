// libcurl behind the desktop network helper. Parameters go into the query of a GET and into the
// body of a POST; headers arrive as "Name=value" pairs joined by "&". A download is written to
// "<file>.part" and renamed into place only when complete. Only http and https are spoken,
// redirects included; a header pair holding a line break is not sent.
#include "platform/java/HttpClient.h"

#include "platform/os/os.h"

#include <curl/curl.h>
#include <strings.h>
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace javaside {
namespace {

// Runs one blocking HTTP exchange and turns its outcome into the native side's failure codes.
// perform sets up a curl handle and a Transfer on its own stack, and libcurl calls onData,
// onHeader and onProgress with that Transfer while curl_easy_perform runs. Reply bytes go to
// memory or to the part file, and the stop function is polled from the progress callback.
// Afterwards the handle is released, the file is closed, the failure code is chosen, and only then
// is the part file renamed or removed.
const char* const kTag = "KWJNetworkHelper";

struct CurlFailure {
  CURLcode code;
  int32_t status;
};
const CurlFailure kCurlFailures[] = {
    {CURLE_COULDNT_RESOLVE_HOST, 3}, {CURLE_COULDNT_RESOLVE_PROXY, 3}, {CURLE_COULDNT_CONNECT, 3},
    {CURLE_OPERATION_TIMEDOUT, 6},   {CURLE_ABORTED_BY_CALLBACK, 4},   {CURLE_URL_MALFORMAT, 5},
    {CURLE_UNSUPPORTED_PROTOCOL, 5}, {CURLE_WRITE_ERROR, 10},          {CURLE_GOT_NOTHING, 9},
};

// Codes missing from the table fall back to 2, the general server failure; a failed TLS handshake,
// for example, ends up there.
int32_t statusOf(CURLcode code) {
  for (const auto& f : kCurlFailures) {
    if (f.code == code) return f.status;
  }
  return 2;
}

// The most room a reply's announced length makes before its bytes arrive.
constexpr curl_off_t kMostReservedBytes = 64 * 1024 * 1024;

// Its pointers borrow perform's arguments and locals, so it must not outlive that call. A non-null
// file marks a download, and body then stays empty.
struct Transfer {
  const HttpRequest* request;
  const std::function<bool()>* stop;
  const std::function<void(int64_t, int64_t)>* progress;
  std::vector<uint8_t> body;
  std::FILE* file = nullptr;
  std::optional<std::string> hash;
  CURL* curl = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A count below n makes libcurl stop with CURLE_WRITE_ERROR, which statusOf turns into 10. That
  // is how a full disk ends a download.
  if (t->file) return std::fwrite(data, 1, n, t->file);
  if (t->body.empty()) {
    // The announced length is room made once, not a promise: a longer reply still grows.
    curl_off_t length = -1;
    if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
      t->body.reserve(static_cast<size_t>(std::min<curl_off_t>(length, kMostReservedBytes)));
  }
  t->body.insert(t->body.end(), reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // libcurl passes one header line at a time without a terminating zero, so the length has to be
  // given.
  std::string line(data, n);
  // Each reply of a redirect chain starts with its status line; only the last reply's hash counts.
  if (line.compare(0, 5, "HTTP/") == 0) t->hash.reset();
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return n;
  std::string name = line.substr(0, colon);
  if (strcasecmp(name.c_str(), HttpClient::kResponseHashHeader) != 0) return n;
  std::string value = line.substr(colon + 1);
  const size_t first = value.find_first_not_of(" \t");
  const size_t lastChar = value.find_last_not_of(" \t\r\n");
  // For the value " ab12\r\n", first is 1 and lastChar is 4, so four characters, "ab12", are kept.
  t->hash = first == std::string::npos ? std::string() : value.substr(first, lastChar - first + 1);
  return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, reported as 4. An empty
  // stop function means the exchange cannot be cancelled.
  if (*t->stop && (*t->stop)()) return 1;
  if (!t->file || !*t->progress) return 0;
  long status = 0;
  curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400) return 0;  // an error page is no progress of the file
  (*t->progress)(static_cast<int64_t>(now), static_cast<int64_t>(total));
  return 0;
}

// "Name=value&Name=value" into header lines; the value is everything after the first "=".
curl_slist* headerList(const std::optional<std::string>& text, bool post, bool hasBody) {
  curl_slist* list = nullptr;
  bool contentType = false;
  if (text) {
    size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop. "A=1&B=x=y" gives the lines "A:
    // 1" and "B: x=y".
    while (start <= text->size()) {
      size_t end = text->find('&', start);
      if (end == std::string::npos) end = text->size();
      std::string pair = text->substr(start, end - start);
      const size_t eq = pair.find('=');
      if (pair.find_first_of("\r\n") != std::string::npos) {
        os::logPrint(os::kLogError, kTag, "a header holding a line break was not sent");
      } else if (!pair.empty() && eq != 0) {
        std::string name = pair.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        if (strcasecmp(name.c_str(), "Content-Type") == 0) contentType = true;
        list = curl_slist_append(list, (name + ": " + value).c_str());
      }
      start = end + 1;
    }
  }
  // A caller's own Content-Type wins, whatever its letter case. Otherwise libcurl would label the
  // POST as a form even when it carries a JSON body.
  if (post && !contentType) {
    list = curl_slist_append(list, hasBody ? "Content-Type: application/json"
                                           : "Content-Type: application/x-www-form-urlencoded");
  }
  return list;
}

void initCurlOnce() {
  // Global initialisation must happen once, before handles are used; call_once makes threads that
  // arrive together wait for it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResult HttpClient::perform(const HttpRequest& request, const std::function<bool()>& stop,
                               const std::function<void(int64_t, int64_t)>& progress) {
  HttpResult result;
  if (request.url.empty()) {
    result.failureCode = 5;
    return result;
  }
  initCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) {
    os::logPrint(os::kLogError, kTag, "curl_easy_init failed for %s", request.url.c_str());
    result.failureCode = 8;
    return result;
  }
  Transfer t{&request, &stop, &progress, {}, nullptr, std::nullopt, curl};
  const std::string partPath = request.downloadPath + ".part";
  if (!request.downloadPath.empty()) {
    std::error_code ec;
    // The error code is ignored on purpose: a bare file name has no parent folder to create, and
    // the fopen below decides whether the path is usable.
    std::filesystem::create_directories(std::filesystem::path(request.downloadPath).parent_path(), ec);
    t.file = std::fopen(partPath.c_str(), "wb");
    if (!t.file) {
      os::logPrint(os::kLogError, kTag, "cannot write %s", partPath.c_str());
      curl_easy_cleanup(curl);
      result.failureCode = 10;
      return result;
    }
  }

  std::string url = request.url;
  const std::string params = request.parameters.value_or("");
  const bool post = request.method == 2;
  // "/list" with "y=2" becomes "/list?y=2", and "/list?x=1" becomes "/list?x=1&y=2". Any method
  // other than 2 is treated as a GET.
  if (!post && !request.hasBody && !params.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + params;
  curl_slist* headers = headerList(request.headers, post, request.hasBody);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its time-outs, which would be unsafe in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.requestTimeoutSeconds));
  // libcurl keeps only the pointer, so the list may be freed only after the transfer has ended.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // Progress callbacks are off by default; without this line stop would never be polled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it the
    // copy would end at the first zero byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(params.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, params.c_str());
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  bool written = true;
  // Closing flushes the last buffered bytes, so a write error can first show here. It must come
  // before the rename.
  if (t.file) written = std::fclose(t.file) == 0;
  // The order sets which failure is reported: transport first, then HTTP status, then an empty
  // reply, then an unfinished write. Only a fetch fails for being empty; a download of zero bytes
  // succeeds.
  if (code != CURLE_OK) {
    result.failureCode = statusOf(code);
    if (code != CURLE_ABORTED_BY_CALLBACK) {
      os::logPrint(os::kLogError, kTag, "%s failed: %s", request.url.c_str(), curl_easy_strerror(code));
    }
  } else if (result.httpStatus >= 400) {
    os::logPrint(os::kLogError, kTag, "%s answered HTTP %ld", request.url.c_str(), result.httpStatus);
    result.failureCode = 2;
  } else if (request.downloadPath.empty() && t.body.empty()) {
    result.failureCode = 9;
  } else if (!written) {
    result.failureCode = 10;
  }

  if (!request.downloadPath.empty()) {
    std::error_code ec;
    if (result.failureCode == 0) {
      std::filesystem::rename(partPath, request.downloadPath, ec);
      if (ec) {
        os::logPrint(os::kLogError, kTag, "cannot move the download to %s", request.downloadPath.c_str());
        result.failureCode = 10;
      }
    }
    // Also covers a rename that has just failed. A file already at downloadPath is left untouched
    // by a failed transfer.
    if (result.failureCode != 0) std::filesystem::remove(partPath, ec);
  }
  // Moved out on failure too, so a fetch answered with status 404 still returns the error page's
  // bytes beside code 2.
  result.body = std::move(t.body);
  result.responseHash = std::move(t.hash);
  return result;
}

}  // namespace javaside
