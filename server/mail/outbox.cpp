/*
 * Renders a mail as text and places it in a folder as a finished file. Outbox::send reads the
 * clock once, so the file name and the Date header agree, lets formatMail build the text and
 * writeWhole store it under a temporary dot name, then renames it to .eml. A reader that picks up
 * only .eml files therefore meets no half-written mail.
 */
#include "server/mail/outbox.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

// RFC 2047 encoded word, so a UTF-8 subject survives any mail agent.
std::string encodedWord(const std::string& text) {
  // The length macro includes the NUL that sodium_bin2base64 writes: 3 bytes of text reserve 5
  // characters, of which 4 are kept.
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return "=?UTF-8?B?" + out + "?=";
}

void writeWhole(const std::filesystem::path& path, const std::string& text) {
  // O_EXCL makes an existing name an error instead of overwriting it, and the mode is set at
  // creation, so the file is at no moment open to other users.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  std::size_t written = 0;
  // write may take fewer bytes than asked, so each round goes on where the last one stopped.
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      throw std::runtime_error("cannot write " + path.string());
    }
    written += static_cast<std::size_t>(n);
  }
  // Synced before send renames the file, so the content is on its way to disk before the final
  // name appears.
  bool synced = ::fsync(fd) == 0;
  // close stands first in the condition, so the descriptor is given back even when fsync failed.
  if (::close(fd) != 0 || !synced) {
    ::unlink(path.c_str());
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

std::string formatMail(const OutgoingMail& mail, const std::string& from, TimePoint date,
                       const std::string& message_id) {
  std::string crlf_body;
  // Mail lines end in CR LF. The body must come with bare line feeds, since a CR is put before
  // each one regardless of what precedes it.
  for (char c : mail.body) {
    if (c == '\n') crlf_body += '\r';
    crlf_body += c;
  }
  const std::string rfc5322_date = formatUtc(date, "%a, %d %b %Y %H:%M:%S +0000");
  // Unlike the subject, from and to enter the header unencoded, so neither may hold a line break.
  return "From: " + from + "\r\nTo: " + mail.to + "\r\nSubject: " + encodedWord(mail.subject) +
         "\r\nDate: " + rfc5322_date + "\r\nMessage-ID: <" + message_id + "@lawh-server>" +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Content-Transfer-Encoding: 8bit\r\n\r\n" +
         crlf_body + "\r\n";
}

Outbox::Outbox(std::filesystem::path folder, std::string from_address, Clock clock)
    : folder_(std::move(folder)), from_(std::move(from_address)), clock_(std::move(clock)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The error code is not consulted: what counts is whether a folder stands there afterwards, be
  // it new or old.
  if (!std::filesystem::is_directory(folder_))
    throw std::runtime_error("cannot create outbox " + folder_.string());
}

std::filesystem::path Outbox::send(const OutgoingMail& mail) {
  TimePoint now = clock_();
  std::string id = newToken().substr(0, 16);
  std::string name = formatUtc(now, "%Y%m%dT%H%M%SZ") + "-" + mail.kind + "-" + id;
  auto temporary = folder_ / ("." + name + ".tmp");
  auto final_path = folder_ / (name + ".eml");
  writeWhole(temporary, formatMail(mail, from_, now, id));
  std::error_code ec;
  // Both names lie in the same folder, so the rename stays within one file system and needs no
  // copying.
  std::filesystem::rename(temporary, final_path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw std::runtime_error("cannot place mail in " + folder_.string());
  }
  return final_path;
}

}  // namespace lawh::server
