// How much one client may send and for how long, so that neither a slow client nor a flood of
// headers can hold the server. Every limit answers with a 4xx status, or closes a connection that
// sends too slowly.
#pragma once

#include <chrono>
#include <cstddef>

namespace lawh::server {

struct HttpLimits {
  std::size_t max_url_bytes = 8 * 1024;      // path and query; over it: 414
  std::size_t max_header_count = 64;         // over it: 431
  std::size_t max_header_bytes = 16 * 1024;  // names and values together; over it: 431
  // Over it: 400. Fits the longest message (2,000 Arabic letters, 6 bytes each once %-encoded).
  std::size_t max_body_bytes = 64 * 1024;
  // A whole request must arrive within this time, counted from the connection's start or the previous
  // answer; a connection that sends more slowly (or sits idle that long) is closed.
  std::chrono::seconds request_time{10};
  unsigned connections_per_address = 64;  // more from one address are refused at once
  unsigned max_connections = 4096;
  int listen_backlog = 0;  // 0: the system's maximum (net.core.somaxconn)
};

}  // namespace lawh::server
