// GET /healthz: 200 while the database answers, 503 when it does not, so a load balancer can take an
// instance out of its rotation. It reveals nothing else.
#include "server/api/route.h"
#include "server/http/json_answer.h"

namespace lawh::server {
namespace {

void health(Call& call) {
  bool up = call.context.storage.healthy();
  sendJson(call.response, up ? 200 : 503, {{"database", up ? "up" : "down"}});
}

}  // namespace

std::vector<Route> healthRoutes() {
  return {{Method::get, "/healthz", health}};
}

}  // namespace lawh::server
