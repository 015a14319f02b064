/*
 * Builds the configuration by laying three sources over the defaults: the JSON file, then
 * environment variables, then command-line arguments, so a later source wins. All of them find
 * their field through one key table and share the checks for texts, URLs and seconds. A refused
 * value is logged and leaves the field as the earlier source set it, so loading goes on whatever
 * the input holds. The path of the file is itself chosen from the arguments and the environment
 * before anything is read.
 */
#include "platform/app_config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace lawh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kArgumentPrefix = "--config-";
constexpr std::string_view kFileArgument = "--config-file=";
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

enum class Kind { Url, Text, List, Seconds };

// One setting and the field it fills. The kind decides which member pointer is followed: `list`
// for List, `seconds` for Seconds, `text` for Url and Text. A row must set that one, as applyText
// does not test it for null.
struct Key {
  std::string_view name;
  Kind kind;
  std::string AppConfig::*text = nullptr;
  std::vector<std::string> AppConfig::*list = nullptr;
  double AppConfig::*seconds = nullptr;
};

// Names are lower case with underscores, because the other spellings are derived from them:
// "http_timeout" is also LAWH_HTTP_TIMEOUT and --config-http-timeout=VALUE.
const Key kKeys[] = {
    {"account_server", Kind::Url, &AppConfig::accountServer},
    {"verification_server", Kind::Url, &AppConfig::verificationServer},
    {"ca_file", Kind::Text, &AppConfig::caFile},
    {"mail_domains", Kind::List, nullptr, &AppConfig::mailDomains},
    {"social_mail_domain", Kind::Text, &AppConfig::socialMailDomain},
    {"facebook_app_id", Kind::Text, &AppConfig::facebookAppId},
    {"facebook_client_token", Kind::Text, &AppConfig::facebookClientToken},
    {"social_dev_identity", Kind::Text, &AppConfig::socialDevIdentity},
    {"web_site", Kind::Url, &AppConfig::webSite},
    {"facebook_page", Kind::Url, &AppConfig::facebookPage},
    {"instagram_page", Kind::Url, &AppConfig::instagramPage},
    {"store_page", Kind::Url, &AppConfig::storePage},
    {"faq_page", Kind::Url, &AppConfig::faqPage},
    {"youtube_channel", Kind::Url, &AppConfig::youtubeChannel},
    {"privacy_policy", Kind::Url, &AppConfig::privacyPolicy},
    {"http_connect_timeout", Kind::Seconds, nullptr, nullptr, &AppConfig::httpConnectTimeoutSeconds},
    {"http_timeout", Kind::Seconds, nullptr, nullptr, &AppConfig::httpTimeoutSeconds},
};

const Key* findKey(std::string_view name) {
  auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [name](const Key& k) { return k.name == name; });
  return it == std::end(kKeys) ? nullptr : &*it;
}

// The prefix must be given in lower case, as only the text is lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

bool isWebUrl(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (startsWithIgnoringCase(text, scheme) && text.size() > scheme.size()) return true;
  }
  return false;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Blank items are dropped: "a, b,,c" gives a, b and c.
std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  // At the last item comma equals the text's size, so start becomes size + 1 and the loop ends.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t comma = std::min(text.find(',', start), text.size());
    if (std::string item = trimmed(text.substr(start, comma - start)); !item.empty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

// A positive number of seconds, whole text; nullopt otherwise.
// (strtod, not std::from_chars: the web build's C++ library reads no floating point with from_chars.)
std::optional<double> readSeconds(const std::string& text) {
  // strtod would also take leading blanks, a sign and hexadecimal.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
    return std::nullopt;
  char* next = nullptr;
  const double value = std::strtod(text.c_str(), &next);
  // Stopping short of the end refuses "10s" and also a text with a null character inside; the
  // other tests refuse "0" and "1e999", which overflows to infinity.
  if (next != text.c_str() + text.size() || !(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Applies one value to its field; returns why it was refused, or "" when applied.
std::string applyText(AppConfig& config, const Key& key, const std::string& value) {
  if (key.kind == Kind::Seconds) {
    std::optional<double> seconds = readSeconds(trimmed(value));
    if (!seconds) return "not a positive number of seconds";
    config.*key.seconds = *seconds;
    return {};
  }
  if (key.kind == Kind::List) {
    std::vector<std::string> items = splitList(value);
    if (items.empty()) return "an empty list";
    // The new list replaces the default one; it does not add to it.
    config.*key.list = std::move(items);
    return {};
  }
  if (key.kind == Kind::Url && !isWebUrl(value)) return "not an http:// or https:// URL";
  // An empty value is accepted for a Text key and clears the field, while a Url key has already
  // refused it above.
  config.*key.text = value;
  return {};
}

std::string applyJson(AppConfig& config, const Key& key, const Json& value) {
  // A number goes back to text to pass the same checks as the other sources: 2.5 becomes "2.5" and
  // is taken, -1 becomes "-1" and is refused for its sign. A quoted "2.5" works too, through the
  // branch below.
  if (key.kind == Kind::Seconds && value.is_number()) return applyText(config, key, value.dump());
  if (key.kind != Kind::List) {
    if (!value.is_string()) return "not a text";
    return applyText(config, key, value.get<std::string>());
  }
  if (!value.is_array() || value.empty()) return "not a non-empty list of texts";
  // Gathered aside, so a bad item halfway through leaves the field untouched. Items are kept as
  // written, neither trimmed nor split at commas.
  std::vector<std::string> items;
  for (const Json& item : value) {
    if (!item.is_string() || item.get<std::string>().empty()) return "not a non-empty list of texts";
    items.push_back(item.get<std::string>());
  }
  config.*key.list = std::move(items);
  return {};
}

// Writes straight into the caller's config, which must outlive it; the order of the read calls
// sets which source wins.
class Loader {
 public:
  Loader(AppConfig& config, AppConfig::Log log) : config_(config), log_(std::move(log)) {}

  void readFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Having no file is normal, so it is not reported.
    if (file.empty() || !fs::exists(status)) return;
    const std::string source = file.string();
    // Opening a FIFO or a device would wait for a writer that may never come.
    if (!fs::is_regular_file(status)) return problem(source, "not a regular file; file ignored");
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // Tested before the contents are read, so an oversized file is not loaded into memory; exactly
    // 1024 * 1024 bytes still passes.
    if (error || size > kMaxFileBytes || !in.is_open()) {
      return problem(source, "unreadable or larger than 1 MB; file ignored");
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (in.bad() || root.is_discarded() || !root.is_object()) {
      return problem(source, "not a JSON object; file ignored");
    }
    // Entries stand alone: one that is refused does not stop the others from applying.
    for (const auto& [name, value] : root.items()) {
      const Key* key = findKey(name);
      if (!key) {
        problem(source, name + ": unknown key; ignored");
      } else if (std::string why = applyJson(config_, *key, value); !why.empty()) {
        problem(source, name + ": " + why + "; ignored");
      }
    }
  }

  void readEnvironment(const Environment& environment) {
    // Goes through the known keys, not the environment, so a misspelt LAWH_ variable passes
    // without a message.
    for (const Key& key : kKeys) {
      std::string variable = "LAWH_";
      for (char c : std::string_view(key.name)) variable += char(std::toupper(c));
      if (std::optional<std::string> value = environment(variable)) apply(variable, key, *value);
    }
  }

  void readArguments(std::span<const std::string> arguments) {
    for (const std::string& argument : arguments) {
      // Arguments without the prefix belong to others and are passed over silently; the file
      // argument was already used by filePath.
      if (!argument.starts_with(kArgumentPrefix) || argument.starts_with(kFileArgument)) continue;
      // The first "=" separates, so the value may contain more of them.
      const std::size_t equals = argument.find('=');
      // Without "=" the count stays huge after the subtraction and substr takes the whole rest,
      // which gives the message below its name.
      std::string name = argument.substr(kArgumentPrefix.size(), equals - kArgumentPrefix.size());
      std::replace(name.begin(), name.end(), '-', '_');
      const std::string source = std::string(kArgumentPrefix) + name;
      const Key* key = findKey(name);
      if (equals == std::string::npos) {
        problem(source, "expected --config-KEY=VALUE; ignored");
      } else if (!key) {
        problem(source, "unknown key; ignored");
      } else {
        apply(source, *key, argument.substr(equals + 1));
      }
    }
  }

 private:
  void apply(const std::string& source, const Key& key, const std::string& value) {
    if (std::string why = applyText(config_, key, value); !why.empty()) problem(source, why + "; ignored");
  }

  void problem(const std::string& source, const std::string& what) {
    log_("config: " + source + ": " + what);
  }

  AppConfig& config_;
  AppConfig::Log log_;
};

// Leaves exactly one slash at the joint, however many either side brings; a slash at the end of
// the path stays.
std::string joinUrl(std::string_view base, std::string_view path) {
  while (base.ends_with('/')) base.remove_suffix(1);
  while (path.starts_with('/')) path.remove_prefix(1);
  return std::string(base) + "/" + std::string(path);
}

}  // namespace

Environment processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // Copied because later changes to the environment may invalidate getenv's pointer. A variable
    // set to nothing gives "", not nullopt.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

std::string AppConfig::accountUrl(std::string_view path) const {
  return joinUrl(accountServer, path);
}
std::string AppConfig::verificationUrl(std::string_view path) const {
  return joinUrl(verificationServer, path);
}

// The comparison is exact, so a domain in different letter case does not match.
bool AppConfig::allowsMailDomain(std::string_view domain) const {
  return std::find(mailDomains.begin(), mailDomains.end(), domain) != mailDomains.end();
}

fs::path AppConfig::filePath(const Environment& environment, std::span<const std::string> arguments) {
  // Searched from the end, so the last file argument wins. An empty one gives an empty path: no
  // file is read and the environment is not consulted.
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    if (it->starts_with(kFileArgument)) return it->substr(kFileArgument.size());
  }
  if (auto file = environment("LAWH_CONFIG_FILE"); file && !file->empty()) return *file;
  // The XDG rules: a relative XDG_CONFIG_HOME is ignored.
  if (auto home = environment("XDG_CONFIG_HOME"); home && fs::path(*home).is_absolute()) {
    return fs::path(*home) / "lawh" / "config.json";
  }
  if (auto home = environment("HOME"); home && !home->empty())
    return fs::path(*home) / ".config/lawh/config.json";
  // An empty path makes readFile return at once, leaving the defaults to the other two sources.
  return {};
}

AppConfig AppConfig::load(const Environment& environment, std::span<const std::string> arguments, Log log) {
  // An empty Log would throw when called, so messages go to standard error instead.
  if (!log) log = [](std::string_view line) { std::cerr << line << '\n'; };
  AppConfig config;
  Loader loader(config, std::move(log));
  loader.readFile(filePath(environment, arguments));
  loader.readEnvironment(environment);
  loader.readArguments(arguments);
  return config;
}

}  // namespace lawh
