#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

// Looks up one environment variable; nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
// The process's own environment (getenv).
Environment processEnvironment();

// The app's configuration: where the servers are, which mail domains sign-up accepts, the social
// sign-in identifiers and the web pages the menus open. It is not part of the settings store, so
// signing out keeps it. Nothing in it is secret; secrets live in the credential store.
//
// Sources, each one overriding the one before, key by key:
//  1. the defaults below: everything points at the local account server, http://127.0.0.1:8470/,
//     which the app's run command starts;
//  2. the config file: --config-file=PATH, else $LAWH_CONFIG_FILE, else
//     $XDG_CONFIG_HOME/lawh/config.json, else ~/.config/lawh/config.json (a missing file is fine);
//  3. environment variables LAWH_ + the key in capitals, e.g. LAWH_ACCOUNT_SERVER;
//  4. command-line arguments --config-KEY=VALUE, e.g. --config-account_server=https://a.example/
//     (dashes in KEY read as underscores: --config-account-server=... is the same).
//
// The file is one JSON object; every key is optional:
//   {
//     "account_server":      "https://accounts.example.org/",  base URL of every account API path
//     "verification_server": "https://accounts.example.org/",  base URL of the e-mail activation path
//     "ca_file":             "/etc/lawh/local-ca.pem",  certificates trusted besides the system's
//     "mail_domains":        ["gmail.com", "live.com"],  the e-mail domains sign-up accepts
//     "social_mail_domain":  "social.lawh.app",  appended to a social account's id to make its e-mail
//     "facebook_app_id":     "1234",  "facebook_client_token": "abcd",
//     "http_connect_timeout": 10,  "http_timeout": 30,  seconds to reach a server / to have its answer
//     "social_dev_identity": "/home/me/.local/share/lawh/dev-social.json",  the development provider's
//                            test identity (platform/development_social_login.h), shared with the
//                            local account server
//     "web_site": "https://...", "facebook_page": ..., "instagram_page": ..., "store_page": ...,
//     "faq_page": ..., "youtube_channel": ..., "privacy_policy": ...
//   }
// In the environment and on the command line "mail_domains" is one comma-separated text.
// Server and page addresses must be http:// or https:// URLs (the HTTP client further refuses plain
// http:// to anything but a loopback host). A file that is not a JSON object is logged and ignored as
// a whole; an unknown key or a bad value is logged and ignored alone. Log lines name the source and
// the key, never the value.
struct AppConfig {
  // Receives one line of text per problem, without a trailing newline. The default writes to std::cerr.
  using Log = std::function<void(std::string_view)>;

  std::string accountServer = "http://127.0.0.1:8470/";
  std::string verificationServer = "http://127.0.0.1:8470/";
  std::string caFile;  // empty: the system's trusted roots only
  std::vector<std::string> mailDomains = {"gmail.com", "live.com",   "hotmail.com",
                                          "yahoo.com", "icloud.com", "lawh.app"};
  std::string socialMailDomain = "social.lawh.app";
  std::string facebookAppId;        // empty: no Facebook sign-in configured
  std::string facebookClientToken;  // the SDK's client token (public, shipped in every app build)
  // Seconds a request may take to reach its server, and to be answered in full; past either it fails
  // as a network error. Positive numbers (the file may give them as numbers or texts).
  double httpConnectTimeoutSeconds = 10;
  double httpTimeoutSeconds = 30;
  std::string socialDevIdentity;  // path of the development identity file; empty: none

  // The web pages the menus open in the browser.
  std::string webSite = "https://lawh.app/";
  std::string facebookPage = "https://lawh.app/facebook/";
  std::string instagramPage = "https://lawh.app/instagram/";
  std::string storePage = "https://play.google.com/store/apps/details?id=app.lawh";
  std::string faqPage = "https://lawh.app/faq/";
  std::string youtubeChannel = "https://lawh.app/youtube/";
  std::string privacyPolicy = "https://lawh.app/privacy/";

  // base + path with exactly one "/" between them; `path` starts with "/" ("/api/Sign-in/").
  std::string accountUrl(std::string_view path) const;
  std::string verificationUrl(std::string_view path) const;
  // Exact, case-sensitive match against mailDomains.
  bool allowsMailDomain(std::string_view domain) const;

  // Reads every source in order. `arguments` is the app's command line; only the --config-... ones
  // are read. Never fails: a broken source is logged and skipped.
  static AppConfig load(const Environment& environment, std::span<const std::string> arguments, Log log = {});
  // Where load() reads the file from.
  static std::filesystem::path filePath(const Environment& environment,
                                        std::span<const std::string> arguments);
};

}  // namespace lawh
