// One HTTP answer as the routes build it: status, content type, extra headers and body.
#pragma once

#include <string>
#include <utility>

#include "server/http/http_request.h"

namespace lawh::server {

struct HttpResponse {
  int status = 200;
  std::string content_type;
  HttpFields headers;  // besides Content-Type and Content-Length
  std::string body;

  void setContent(std::string content, std::string type) {
    body = std::move(content);
    content_type = std::move(type);
  }
  void setHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
};

}  // namespace lawh::server
