// HttpClient in a browser: every request is the page's own fetch(), started on the main thread and
// read back by poll() once per frame. The browser checks certificates and follows redirects; on top of
// it the rules of http_client.h that still apply: only the page's own origin or https:// addresses, the
// answer's size limit, header names and values that cannot break a request, a log line per failure.

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/http_client.h"

// The JavaScript half keeps one entry per request in Module.lawhHttp, by id.
// clang-format off
EM_JS(void, lawh_fetch_start, (int id, const char* method, const char* url, const char* headers,
                               const char* body, double maxBytes), {
  const requests = Module.lawhHttp || (Module.lawhHttp = new Map());
  const entry = { done: false, status: 0, body: null, error: "", received: 0, total: 0,
                  controller: new AbortController() };
  requests.set(id, entry);
  const init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                 credentials: "same-origin", redirect: "follow", signal: entry.controller.signal };
  if (body) init.body = UTF8ToString(body);
  const tooLarge = "answer body larger than " + maxBytes + " bytes";
  (async () => {
    const response = await fetch(UTF8ToString(url), init);
    entry.status = response.status;
    entry.total = Number(response.headers.get("Content-Length")) || 0;
    if (entry.total > maxBytes) throw new Error(tooLarge);
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      entry.received += value.length;
      // Counts the bytes that really arrive: Content-Length may be missing, which leaves total at
      // 0, or be smaller than the decoded bytes when the answer is compressed.
      if (entry.received > maxBytes) {
        entry.controller.abort();
        throw new Error(tooLarge);
      }
      chunks.push(value);
    }
    entry.body = new Uint8Array(entry.received);
    let at = 0;
    for (const chunk of chunks) { entry.body.set(chunk, at); at += chunk.length; }
  })().catch((e) => { entry.error = e.message === tooLarge ? tooLarge : "network error: " + e.message; })
      .finally(() => { entry.done = true; });
});

// done is set last, after the body or the error is in the entry, so once this gives 1 the other
// functions read final values.
EM_JS(int, lawh_fetch_done, (int id), { return Module.lawhHttp.get(id).done ? 1 : 0; });
// Stays 0 while the length is unknown, and can pass 1 when a compressed answer unpacks to more
// than its Content-Length; poll() caps it.
EM_JS(double, lawh_fetch_progress, (int id), {
  const entry = Module.lawhHttp.get(id);
  return entry.total > 0 ? entry.received / entry.total : 0;
});
EM_JS(int, lawh_fetch_status, (int id), { return Module.lawhHttp.get(id).status; });
EM_JS(int, lawh_fetch_body_size, (int id), {
  const body = Module.lawhHttp.get(id).body;
  return body ? body.length : 0;
});
// Needs a body in the entry, which is there once the request is done with an empty error, and room
// for lawh_fetch_body_size() bytes at out.
EM_JS(void, lawh_fetch_copy_body, (int id, char* out), { HEAPU8.set(Module.lawhHttp.get(id).body, out); });
// The extra byte is for the terminating zero that stringToUTF8 writes.
EM_JS(int, lawh_fetch_error_size, (int id), { return lengthBytesUTF8(Module.lawhHttp.get(id).error) + 1; });
EM_JS(void, lawh_fetch_copy_error, (int id, char* out, int size), {
  stringToUTF8(Module.lawhHttp.get(id).error, out, size);
});
// An aborted fetch still settles later and writes to its entry, but the map no longer holds it.
// The id must not be passed to the other functions after this, as they expect to find an entry.
EM_JS(void, lawh_fetch_forget, (int id, int cancel), {
  const entry = Module.lawhHttp.get(id);
  if (cancel && !entry.done) entry.controller.abort();
  Module.lawhHttp.delete(id);
});
EM_JS(int, lawh_page_origin_size, (), { return lengthBytesUTF8(location.origin) + 1; });
EM_JS(void, lawh_copy_page_origin, (char* out, int size), { stringToUTF8(location.origin, out, size); });
// clang-format on

namespace lawh {
namespace {

std::string pageOrigin() {
  std::string origin(std::size_t(lawh_page_origin_size()), '\0');
  lawh_copy_page_origin(origin.data(), int(origin.size()));
  // Drops the terminating zero: an origin of 19 bytes is read into a buffer of 20 and cut back to
  // 19.
  origin.resize(origin.find('\0'));
  return origin;
}

// The URL without its query or user info, for the log; "<invalid URL>" when it has no scheme.
std::string forLog(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return "<invalid URL>";
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  // An '@' marks user info only before the first '/': name:word@host/a becomes host/a, while
  // host/@a stays whole. Without a '/' find() gives npos, which is above every index, so the '@'
  // still counts.
  if (const auto at = rest.find('@'); at != std::string_view::npos && at < rest.find('/'))
    rest = rest.substr(at + 1);
  return std::string(url.substr(0, scheme + 3)) + std::string(rest);
}

// Why the page may not send to `url`, or "" when it may: its own origin, or any https:// address.
std::string refusal(std::string_view url, const std::string& origin) {
  if (url.starts_with("https://")) return {};
  // The origin must be followed by '/' or by nothing. A bare prefix test would let an origin
  // ending in :808 match a URL on port 8080.
  if (url.starts_with(origin) && (url.size() == origin.size() || url[origin.size()] == '/')) return {};
  if (url.starts_with("http://")) return "plain http:// is allowed only to the page's own origin";
  return "only http:// and https:// URLs are allowed";
}

// A line break would end the header early and begin another one, and a colon would end the name.
// An empty value is accepted, an empty name is not.
bool safeHeader(const std::string& name, const std::string& value) {
  auto unsafe = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !name.empty() && name.find(':') == std::string::npos &&
         std::none_of(name.begin(), name.end(), unsafe) && std::none_of(value.begin(), value.end(), unsafe);
}

bool isContentType(const std::string& name) {
  constexpr std::string_view kName = "content-type";
  // This form of equal() compares the lengths too, so a name that merely begins with content-type
  // does not match. Only the caller's side is lowered, so kName has to stay in lower case.
  return std::equal(name.begin(), name.end(), kName.begin(), kName.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// application/x-www-form-urlencoded: letters, digits and -._~ as they are, every other byte as %XX.
std::string encodeForm(const HttpFormFields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string body;
  auto append = [&body](const std::string& text) {
    // Taken as unsigned char because isalnum() and the index into kHex need bytes from 0x80 up to
    // be positive.
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        body += char(c);
      } else {
        body += '%';
        // High four bits first: '&' is 0x26 and becomes %26, so it cannot be mistaken for the
        // separator between fields.
        body += kHex[c >> 4];
        body += kHex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    // Testing the body works even when the first field is empty in name and value, since its '='
    // is already there.
    if (!body.empty()) body += '&';
    append(name);
    body += '=';
    append(value);
  }
  return body;
}

// A fetch that poll() has not yet collected. The request is shared with the caller; the method and
// the shortened URL are kept for a log line if it fails.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  std::string method;
  std::string urlForLog;
};

}  // namespace

float HttpRequest::progress() const {
  // poll() holds progress_ at 0.99 or less, so 1 means done, whether the request succeeded or
  // failed.
  return done_ ? 1.0f : progress_;
}

struct HttpClient::Impl {
  Options options;
  std::string origin = pageOrigin();
  std::map<int, Transfer> transfers;
  int nextId = 1;

  explicit Impl(Options o) : options(std::move(o)) {
    if (!options.log) options.log = [](std::string_view line) { std::cerr << line << '\n'; };
  }

  // Callers may still hold their requests, so each one is aborted and marked done with an error
  // instead of waiting for a poll() that will not come.
  ~Impl() {
    for (auto& [id, transfer] : transfers) {
      lawh_fetch_forget(id, 1);
      fail(*transfer.request, "cancelled");
    }
  }

  static void fail(HttpRequest& request, std::string error) {
    request.error_ = std::move(error);
    request.done_ = true;
  }

  // Writes the URL as given, so callers pass one that has been through forLog().
  void logFailure(std::string_view method, std::string_view url, std::string_view error) const {
    options.log(std::string(method) + " " + std::string(url) + " failed: " + std::string(error));
  }

  // The request is already done when the caller gets it and does not enter transfers, so poll()
  // and runningCount() take no notice of it.
  std::shared_ptr<HttpRequest> failAtOnce(std::string_view method, std::string_view url, std::string error) {
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest);
    logFailure(method, url, error);
    fail(*request, std::move(error));
    return request;
  }

  // Checks the URL and every header before the fetch starts, so a refused request sends nothing. A
  // null form means a request without a body.
  std::shared_ptr<HttpRequest> start(std::string_view method, std::string_view url,
                                     const HttpHeaders& headers, const HttpFormFields* form) {
    const std::string urlForLog = forLog(url);
    if (std::string why = refusal(url, origin); !why.empty()) return failAtOnce(method, urlForLog, why);
    nlohmann::json lines = nlohmann::json::array();
    bool typed = false;
    for (const auto& [name, value] : headers) {
      if (!safeHeader(name, value))
        return failAtOnce(method, urlForLog, "a header name or value is malformed");
      // Remembers a content type set by the caller, in any letter case, so that the form's default
      // is not added as a second one.
      typed = typed || isContentType(name);
      // Each header becomes an array of two strings, such as ["Accept","text/html"]; fetch() takes
      // a list of such pairs, which also lets a name occur twice.
      lines.push_back({name, value});
    }
    std::string body;
    if (form) {
      body = encodeForm(*form);
      if (!typed) lines.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    }
    const int id = nextId++;
    // Several of these pointers belong to temporaries that end with this statement. The JavaScript
    // side must therefore turn them into its own strings before its first await, as it does.
    lawh_fetch_start(id, std::string(method).c_str(), std::string(url).c_str(), lines.dump().c_str(),
                     form ? body.c_str() : nullptr, double(options.maxBodyBytes));
    Transfer& transfer = transfers[id];
    transfer.request = std::shared_ptr<HttpRequest>(new HttpRequest);
    transfer.method = method;
    transfer.urlForLog = urlForLog;
    return transfer.request;
  }

  void poll() {
    for (auto it = transfers.begin(); it != transfers.end();) {
      if (!lawh_fetch_done(it->first)) {
        it->second.request->progress_ = std::min(0.99f, float(lawh_fetch_progress(it->first)));
        ++it;
        continue;
      }
      finish(it->first, it->second);
      // Comes after finish(), which still reads the entry. The 0 leaves out the abort, as the
      // fetch has ended.
      lawh_fetch_forget(it->first, 0);
      it = transfers.erase(it);
    }
  }

  // Copies the outcome from the JavaScript entry into the caller's request. A status of 400 or
  // more counts as a failure, yet the body is kept: a 404 page gives the error "HTTP 404" with its
  // text still readable.
  void finish(int id, Transfer& transfer) {
    HttpRequest& request = *transfer.request;
    request.status_ = lawh_fetch_status(id);
    std::string error(std::size_t(lawh_fetch_error_size(id)), '\0');
    lawh_fetch_copy_error(id, error.data(), int(error.size()));
    error.resize(error.find('\0'));
    if (error.empty()) {
      // Sized first, because the copy writes straight into this memory.
      request.body_.resize(std::size_t(lawh_fetch_body_size(id)));
      lawh_fetch_copy_body(id, request.body_.data());
      if (request.status_ >= 400) error = "HTTP " + std::to_string(request.status_);
    }
    if (!error.empty()) logFailure(transfer.method, transfer.urlForLog, error);
    request.error_ = std::move(error);
    request.done_ = true;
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

// A page cannot block on its own fetches: they move on only between frames.
void HttpClient::waitForActivity(std::chrono::milliseconds) {}

std::size_t HttpClient::runningCount() const {
  // A finished fetch still counts until the next poll() collects it.
  return impl_->transfers.size();
}

}  // namespace lawh
