/*
 * Calls each page group's function in turn and joins their routes into one list, in the order the
 * groups are named.
 */
#include "server/console/console_routes.h"

namespace lawh::server {

std::vector<Route> consoleRoutes() {
  std::vector<Route> all;
  for (auto group :
       {consoleSignInRoutes, consoleStudentRoutes, consoleMessageRoutes, consoleNotificationRoutes,
        consoleEventRoutes, consoleExportRoutes, consoleAssetRoutes}) {
    auto routes = group();
    all.insert(all.end(), routes.begin(), routes.end());
  }
  return all;
}

}  // namespace lawh::server
