// Wraps a console page's handler: the console's headers on every answer, the sign-in page for a request
// without a session, and refusals as a short page in the console's frame instead of the API's JSON.
#pragma once

#include <functional>

#include "server/api/route.h"

namespace lawh::server {

std::function<void(Call&)> consoleHandler(std::function<void(Call&)> handler);

}  // namespace lawh::server
