// The outbox: each outgoing e-mail becomes one plain .eml file (RFC 5322, UTF-8 body) in a folder, for
// a mail agent or a person to pick up; no mail server is assumed. Files are written whole (temporary
// file, then rename) and readable by their owner only, since they carry codes.
#pragma once

#include <filesystem>
#include <string>

#include "server/util/clock.h"

namespace lawh::server {

struct OutgoingMail {
  std::string to;       // a validated address: no line breaks
  std::string subject;  // UTF-8; encoded for the header
  std::string body;     // UTF-8 plain text
  std::string kind;     // short ASCII tag for the file name: "activation", "reset"
};

class Outbox {
 public:
  // Creates the folder when missing; throws std::runtime_error when it cannot.
  Outbox(std::filesystem::path folder, std::string from_address, Clock clock);

  // Writes the mail and returns its file; throws std::runtime_error on a write failure.
  std::filesystem::path send(const OutgoingMail& mail);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string from_;
  Clock clock_;
};

// The .eml text of a mail (exposed for tests).
std::string formatMail(const OutgoingMail& mail, const std::string& from, TimePoint date,
                       const std::string& message_id);

}  // namespace lawh::server
