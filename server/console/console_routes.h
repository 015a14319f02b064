// The school's web console under /school/, one group of routes per page.
#pragma once

#include <vector>

#include "server/api/route.h"

namespace lawh::server {

std::vector<Route> consoleSignInRoutes();        // sign-in and sign-out
std::vector<Route> consoleStudentRoutes();       // the students list and one student's progress
std::vector<Route> consoleMessageRoutes();       // the conversation with a student's parent
std::vector<Route> consoleNotificationRoutes();  // notifications to all parents or one
std::vector<Route> consoleEventRoutes();         // the school's events
std::vector<Route> consoleExportRoutes();        // a class's progress as CSV
std::vector<Route> consoleAssetRoutes();         // the stylesheet and the progress script

}  // namespace lawh::server
