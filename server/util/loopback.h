// Whether a host name or address stays on this machine.
#pragma once

#include <string>

namespace lawh::server {

// "localhost", 127.0.0.0/8 and ::1 (with or without brackets).
bool isLoopbackHost(const std::string& host);

}  // namespace lawh::server
