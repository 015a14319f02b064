// The server's form decoder: the first line of the input is the request's Content-Type, the rest its
// body. A malformed body is refused with RequestError; nothing else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/http/form_fields.h"
#include "server/http/http_request.h"
#include "server/http/request_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  lawh::server::HttpRequest request;
  request.method = "POST";
  request.path = "/api/fuzz/";
  if (newline != std::string_view::npos) {
    request.headers.emplace_back("Content-Type", std::string(input.substr(0, newline)));
    request.body = std::string(input.substr(newline + 1));
  } else {
    request.body = std::string(input);
  }
  using lawh::server::FieldKind;
  try {
    lawh::server::FormFields fields = lawh::server::FormFields::check(
        lawh::server::readRawFields(request), {{"email", FieldKind::line, 254, true},
                                               {"content-id", FieldKind::integer, 100, true},
                                               {"message", FieldKind::multiline, 2000, true}});
    if (fields.has("content-id")) (void)fields.integer("content-id");
    (void)fields.text("message");
  } catch (const lawh::server::RequestError&) {
    // refused as the client is told: fine
  }
  return 0;
}
