/*
 * Keeps secrets as the string members of one JSON object and caches nothing: lookups and changes
 * start from a fresh read of the file. set and erase edit the loaded map and pass it to write,
 * which replaces the whole file. No lock spans the read and the write, so this relies on the
 * single owner the interface asks for.
 */
#include "platform/credential_store_file.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/atomic_file.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file of exactly 65536 bytes is still read; one byte more makes the store unavailable.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// dump throws on text that is not valid UTF-8, so a trial dump serves as the check. Without it,
// the dump in write would throw out of set.
bool isUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

}  // namespace

struct FileCredentialStore::Contents {
  // False means the secrets are unknown, not that there are none.
  bool readable = true;
  std::map<std::string, std::string, std::less<>> secrets;
};

FileCredentialStore::FileCredentialStore(fs::path file, Log log)
    : file_(std::move(file)), log_(std::move(log)) {
  if (!log_) log_ = [](std::string_view line) { std::cerr << line << '\n'; };
}

void FileCredentialStore::problem(std::string_view what) const {
  log_("credentials: " + file_.string() + ": " + std::string(what));
}

FileCredentialStore::Contents FileCredentialStore::read() const {
  Contents contents;
  std::error_code error;
  if (file_.empty()) {
    contents.readable = false;
    return contents;
  }
  // Only a definite "does not exist" counts as an empty store; an error from exists goes on to the
  // failure check below.
  if (!fs::exists(file_, error) && !error) return contents;
  std::ifstream in(file_, std::ios::binary);
  const std::uintmax_t size = fs::file_size(file_, error);
  if (!in.is_open() || error || size > kMaxFileBytes) {
    problem("cannot be read");
    contents.readable = false;
    return contents;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (in.bad() || root.is_discarded() || !root.is_object()) {
    problem("is not a JSON object; its secrets are lost");
    contents.readable = false;
    return contents;
  }
  for (const auto& [name, value] : root.items()) {
    // Members that are not strings are skipped, so the next write drops them from the file.
    if (value.is_string()) contents.secrets[name] = value.get<std::string>();
  }
  return contents;
}

bool FileCredentialStore::write(const Contents& contents) {
  std::error_code error;
  if (contents.secrets.empty()) {
    // A file that is already gone sets no error and counts as success.
    fs::remove(file_, error);
    if (error) problem("cannot be removed: " + error.message());
    return !error;
  }
  const fs::path folder = file_.parent_path();
  // An error here is not checked because mkdir then fails and reports it. mkdir makes the last
  // folder so that it starts out private; an existing folder keeps its mode.
  fs::create_directories(folder.parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    problem(std::string("its folder cannot be created: ") + std::strerror(errno));
    return false;
  }
  Json root = Json::object();
  for (const auto& [name, secret] : contents.secrets) root[name] = secret;
  const std::string text = root.dump(2) + "\n";
  const FileStatus status = writeFileAtomically(
      file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0600);
  // The status text already contains the path, which problem would add again.
  if (!status.ok()) log_("credentials: " + status.error);
  return status.ok();
}

CredentialRead FileCredentialStore::get(std::string_view name) {
  const Contents contents = read();
  if (!contents.readable) return {CredentialRead::Status::Unavailable, {}};
  auto it = contents.secrets.find(name);
  if (it == contents.secrets.end()) return {CredentialRead::Status::Absent, {}};
  return {CredentialRead::Status::Found, it->second};
}

bool FileCredentialStore::set(std::string_view name, std::string_view secret) {
  if (file_.empty()) return false;
  if (!isUtf8(secret)) {
    problem(std::string(name) + " is not UTF-8 text; not stored");
    return false;
  }
  Contents contents = read();  // an unreadable file is replaced
  contents.secrets[std::string(name)] = secret;
  return write(contents);
}

bool FileCredentialStore::erase(std::string_view name) {
  if (file_.empty()) return false;
  Contents contents = read();  // an unreadable file is replaced
  // Only a readable file can prove the name absent. An unreadable one gives an empty map, so write
  // removes the file.
  if (contents.readable && !contents.secrets.contains(name)) return true;
  if (auto it = contents.secrets.find(name); it != contents.secrets.end()) contents.secrets.erase(it);
  return write(contents);
}

}  // namespace lawh
