/*
 * Runs web requests side by side on one libcurl multi handle. A start checks the URL, builds a
 * Transfer that owns the curl handle and the buffers it points into, and gives the caller a shared
 * HttpRequest; a refused request comes back already done. Transfers advance only inside poll(),
 * which lets libcurl work, takes ended transfers out of the list, writes their outcome into the
 * request and updates the progress of the rest. The request can outlive its Transfer, but a
 * Transfer must keep its address while it runs, because curl holds raw pointers to it.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <mutex>

namespace lawh {
namespace {

// A long because curl_easy_setopt is variadic and reads this option as a long; an int could be
// misread.
constexpr long kMaxRedirects = 5;

// Safe to call for each new client: call_once lets one thread run the global setup while others
// wait for it.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The four-iterator std::equal gives false for different lengths. The casts matter because
// std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// True for a dotted quad a.b.c.d (each 0-255) whose first number is 127.
bool isLoopbackIpv4(std::string_view host) {
  int parts[4];
  const char* p = host.data();
  const char* end = host.data() + host.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != '.') return false;
      ++p;
    }
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    if (ec != std::errc() || next == p || next - p > 3 || parts[i] > 255) return false;
    p = next;
  }
  return p == end && parts[0] == 127;
}

// libcurl keeps the brackets around an IPv6 host, so they are part of the comparison.
bool isLoopbackHost(std::string_view host) {
  return equalsIgnoringCase(host, "localhost") || host == "[::1]" || isLoopbackIpv4(host);
}

// One part of a parsed URL, or "" when the URL has none.
std::string urlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
  // The text belongs to libcurl, so it is copied before curl_free releases it.
  std::string result = text;
  curl_free(text);
  return result;
}

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// A parsed URL that passed the scheme and loopback rules, or the reason it did not.
struct CheckedUrl {
  CurlUrl url;
  std::string forLog = "<invalid URL>";  // scheme, host, port and path only
  bool loopback = false;
  std::string error;
};

// Parses the URL once; the same handle later goes to curl, so what was checked is what is
// requested. `error` stays empty for an accepted URL. When parsing fails, forLog keeps its
// placeholder, so the raw text is not logged.
CheckedUrl checkUrl(std::string_view text) {
  CheckedUrl checked;
  checked.url.reset(curl_url());
  if (!checked.url ||
      curl_url_set(checked.url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    checked.error = "not a valid URL";
    return checked;
  }
  CURLU* url = checked.url.get();
  const std::string scheme = urlPart(url, CURLUPART_SCHEME);
  const std::string host = urlPart(url, CURLUPART_HOST);
  const std::string port = urlPart(url, CURLUPART_PORT);
  // Built from chosen parts, which keeps user info and the query out of the log. The port shows
  // only when the URL spells it out, since urlPart asks for no default port.
  checked.forLog = scheme + "://" + host + (port.empty() ? "" : ":" + port) + urlPart(url, CURLUPART_PATH);
  checked.loopback = isLoopbackHost(host);
  if (scheme != "https" && scheme != "http") {
    checked.error = "only http:// and https:// URLs are allowed";
  } else if (scheme == "http" && !checked.loopback) {
    checked.error = "plain http:// is allowed only to loopback hosts";
  }
  return checked;
}

// A header line for curl, or "" when the name or value could break the request's framing.
std::string headerLine(const std::string& name, const std::string& value) {
  auto unsafe = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  if (name.empty() || name.find(':') != std::string::npos || std::ranges::any_of(name, unsafe) ||
      std::ranges::any_of(value, unsafe)) {
    return {};
  }
  // curl sends "Name;" as a header with an empty value ("Name:" would remove the header).
  return value.empty() ? name + ";" : name + ": " + value;
}

// curl reads 0 as "no limit": a limit always stays one.
long timeoutMs(std::chrono::milliseconds limit) {
  return std::max<long>(1, static_cast<long>(limit.count()));
}

// The certificate folder built into libcurl, or "" when it has none. configure() needs it only
// when an extra CA file is set.
std::string defaultSystemCaPath() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info && info->capath ? info->capath : "";
}

// One running transfer: the curl handle and everything it points into.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  std::string method;
  std::string urlForLog;
  // The easy handle refers to this without copying it. The destructor body cleans up the handle
  // before members are destroyed, so the URL outlives it.
  CurlUrl url;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl reads these bytes in place, so the string must not change or move while the transfer
  // runs.
  std::string postBody;
  std::string body;  // moved into the request when the transfer ends
  std::size_t maxBodyBytes = 0;
  // Lets errorOf() tell the size limit from other write errors, as curl reports both with the same
  // code.
  bool bodyTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string& body = transfer->body;
  // A body of exactly the limit passes. With a limit of 10, 8 bytes held and 3 arriving make 11,
  // so the chunk is dropped whole.
  if (body.size() + bytes > transfer->maxBodyBytes) {
    transfer->bodyTooLarge = true;
    return 0;  // aborts the transfer
  }
  body.append(data, bytes);
  return bytes;
}

}  // namespace

// A failed or cancelled request also reports 1, so a caller waiting on progress still reaches the
// end.
float HttpRequest::progress() const {
  return done_ ? 1.0f : progress_;
}

struct HttpClient::Impl {
  Options options;
  std::string systemCaPath = defaultSystemCaPath();
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  explicit Impl(Options o) : options(std::move(o)) {
    initCurlOnce();
    multi = curl_multi_init();
    if (!options.log) options.log = [](std::string_view line) { std::cerr << line << '\n'; };
  }

  ~Impl() {
    // Callers may still hold these requests, so each is marked done before its transfer goes.
    // Handles leave the multi handle first, then are freed by clear(), and the multi handle is
    // cleaned up last.
    for (auto& transfer : transfers) {
      curl_multi_remove_handle(multi, transfer->easy);
      fail(*transfer->request, "cancelled");
    }
    transfers.clear();
    curl_multi_cleanup(multi);
  }

  static void fail(HttpRequest& request, std::string error) {
    request.error_ = std::move(error);
    request.done_ = true;
  }

  void logFailure(std::string_view method, std::string_view url, std::string_view error) const {
    options.log(std::string(method) + " " + std::string(url) + " failed: " + std::string(error));
  }

  std::shared_ptr<HttpRequest> failAtOnce(std::string_view method, std::string_view url, std::string error) {
    // The constructor is private, so std::make_shared cannot be used here.
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest);
    logFailure(method, url, error);
    fail(*request, std::move(error));
    return request;
  }

  // Every early return destroys the local Transfer and with it the curl handle and header list.
  // Only a transfer that the multi handle accepted enters `transfers`, so that list stays empty if
  // `multi` is null.
  std::shared_ptr<HttpRequest> start(std::string_view method, std::string_view urlText,
                                     const HttpHeaders& headers, const HttpFormFields* form) {
    CheckedUrl checked = checkUrl(urlText);
    if (!checked.error.empty()) return failAtOnce(method, checked.forLog, checked.error);

    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::shared_ptr<HttpRequest>(new HttpRequest);
    transfer->method = method;
    transfer->urlForLog = checked.forLog;
    transfer->url = std::move(checked.url);
    transfer->maxBodyBytes = options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !multi) return failAtOnce(method, checked.forLog, "could not create a transfer");

    for (const auto& [name, value] : headers) {
      const std::string line = headerLine(name, value);
      if (line.empty()) return failAtOnce(method, checked.forLog, "a header name or value is malformed");
      transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // Headers and body must be complete before configure(), which hands curl pointers to them.
    if (form) transfer->postBody = encodeForm(transfer->easy, *form);

    configure(*transfer, checked.loopback, form != nullptr);
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      return failAtOnce(method, checked.forLog, "could not start the transfer");
    }
    auto request = transfer->request;
    transfers.push_back(std::move(transfer));
    return request;
  }

  // Escapes names and values separately so that only the separators stay bare: {"q", "a b"} and
  // {"r", "1&2"} become "q=a%20b&r=1%262". An empty value still gives "name=".
  static std::string encodeForm(CURL* easy, const HttpFormFields& fields) {
    std::string body;
    auto append = [&](const std::string& text) {
      char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
      if (escaped) body += escaped;
      curl_free(escaped);
    };
    for (const auto& [name, value] : fields) {
      if (!body.empty()) body += '&';
      append(name);
      body += '=';
      append(value);
    }
    return body;
  }

  void configure(Transfer& t, bool loopback, bool post) const {
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_CURLU, t.url.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The first URL may be http to a loopback host, but a redirect may not, even from one loopback
    // host to another.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.extraCaFile.empty()) {
      // CAINFO replaces the system bundle; the system's hashed folder keeps its roots trusted.
      curl_easy_setopt(easy, CURLOPT_CAINFO, options.extraCaFile.c_str());
      if (!systemCaPath.empty()) curl_easy_setopt(easy, CURLOPT_CAPATH, systemCaPath.c_str());
    }
    // Keeps local requests off any proxy set in the environment.
    if (loopback) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    // Stops libcurl from using signals for timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs(options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs(options.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "lawh");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    // Refuses an answer by its announced length; writeBody() catches one whose length was not
    // announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    // Decided by the form's presence, not its size, so an empty form is still sent as a POST.
    if (post) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
    }
  }

  void poll() {
    if (transfers.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      // Both values are read before finish() removes the handle, which invalidates `message`.
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
    for (auto& transfer : transfers) updateProgress(*transfer);
  }

  static void updateProgress(Transfer& t) {
    curl_off_t expected = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected > 0) {
      // 250,000 of 1,000,000 bytes gives 0.25. The cap keeps 1 for requests that are done. With no
      // known length the value stays as it was.
      t.request->progress_ =
          std::min(0.99f, static_cast<float>(t.body.size()) / static_cast<float>(expected));
    }
  }

  void finish(CURL* easy, CURLcode result) {
    auto it = std::ranges::find_if(transfers, [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) return;
    // Taken out of the list first, so the Transfer lives until the end of this function and then
    // frees its handle, already detached from the multi handle.
    std::unique_ptr<Transfer> transfer = std::move(*it);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);

    HttpRequest& request = *transfer->request;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status_);
    std::string error = errorOf(*transfer, result);
    if (!error.empty()) logFailure(transfer->method, transfer->urlForLog, error);
    // A transfer cut short leaves a partial body that nobody should read.
    if (result == CURLE_OK) request.body_ = std::move(transfer->body);
    request.error_ = std::move(error);
    request.done_ = true;
  }

  // Size limit first, then network errors, then the HTTP status. curl counts a 404 as a completed
  // transfer, so it gives "HTTP 404" here and finish() still keeps its body. curl's detailed text
  // is preferred to the general one for the code.
  static std::string errorOf(const Transfer& t, CURLcode result) {
    if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && t.bodyTooLarge)) {
      return "answer body larger than " + std::to_string(t.maxBodyBytes) + " bytes";
    }
    if (result != CURLE_OK) return t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return "HTTP " + std::to_string(status);
    return {};
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}
HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::get(std::string_view url, const HttpHeaders& headers) {
  return impl_->start("GET", url, headers, nullptr);
}

std::shared_ptr<HttpRequest> HttpClient::postForm(std::string_view url, const HttpHeaders& headers,
                                                  const HttpFormFields& fields) {
  return impl_->start("POST", url, headers, &fields);
}

void HttpClient::poll() {
  impl_->poll();
}

void HttpClient::waitForActivity(std::chrono::milliseconds limit) {
  // With no transfers curl_multi_poll would sleep for the whole limit. This call only waits;
  // poll() must follow to move data.
  if (impl_->transfers.empty()) return;
  int ready = 0;
  curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
}

// A transfer that has ended still counts until poll() collects it; a request refused at the start
// is not counted.
std::size_t HttpClient::runningCount() const {
  return impl_->transfers.size();
}

}  // namespace lawh
