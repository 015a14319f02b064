// The operations address: GET /healthz, 200 while the database answers and 503 when it does not, so a
// load balancer can take an instance out of its rotation; GET /metrics for Prometheus. Neither reveals
// anything of an account.
#include "server/api/route.h"
#include "server/http/json_answer.h"

namespace lawh::server {
namespace {

void health(Call& call) {
  bool up = call.context.storage.healthy();
  sendJson(call.response, up ? 200 : 503, {{"database", up ? "up" : "down"}});
}

void metrics(Call& call) {
  call.response.setContent(call.context.metrics.render(call.context.storage.poolUse()),
                           "text/plain; version=0.0.4; charset=utf-8");
}

}  // namespace

std::vector<Route> opsRoutes() {
  return {{Method::get, "/healthz", health}, {Method::get, "/metrics", metrics}};
}

}  // namespace lawh::server
