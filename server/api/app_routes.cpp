// The web app under /app/: the files of the web build (scripts/web/build.sh) from --app-dir, so one
// server gives a family or a school both the account API and the app on the same origin. The app
// draws on threads, which a browser grants only to a cross-origin isolated page, hence the
// Cross-Origin-* headers on every file. Files are revalidated on each visit (ETag, 304); the app's
// service worker is what keeps them for offline use.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/api/route.h"
#include "server/http/json_answer.h"

namespace lawh::server {
namespace {

struct AppFile {
  const char* name;
  const char* type;
};

// Every file the web build makes; nothing else under the folder is served.
constexpr AppFile kAppFiles[] = {
    {"index.html", "text/html; charset=utf-8"},
    {"page.js", "text/javascript; charset=utf-8"},
    {"lawh.js", "text/javascript; charset=utf-8"},
    {"lawh.worker.js", "text/javascript; charset=utf-8"},
    {"service-worker.js", "text/javascript; charset=utf-8"},
    {"lawh.wasm", "application/wasm"},
    {"lawh.data", "application/octet-stream"},
};

// A weak validator from the file's size and time of change: a rebuilt file gets a new one.
std::string entityTag(const std::filesystem::path& file) {
  const auto size = std::filesystem::file_size(file);
  const auto changed = std::filesystem::last_write_time(file).time_since_epoch().count();
  return "W/\"" + std::to_string(size) + "-" + std::to_string(changed) + "\"";
}

void sendFile(Call& call, const AppFile& file) {
  HttpResponse& response = call.response;
  const std::string& folder = call.context.settings.app_dir;
  const std::filesystem::path path = std::filesystem::path(folder) / file.name;
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_regular_file(path, error))
    return sendStatus(response, 404, 0, "this server has no web app (lawh-server serve --app-dir)");
  response.setHeader("Cross-Origin-Opener-Policy", "same-origin");
  response.setHeader("Cross-Origin-Embedder-Policy", "require-corp");
  response.setHeader("Cross-Origin-Resource-Policy", "same-origin");
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setHeader("Cache-Control", "no-cache");
  const std::string tag = entityTag(path);
  response.setHeader("ETag", tag);
  if (call.request.headerValue("If-None-Match") == tag) {
    response.status = 304;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  response.setContent(content.str(), file.type);
}

}  // namespace

std::vector<Route> appRoutes() {
  std::vector<Route> routes;
  routes.push_back({Method::get, "/app", [](Call& call) {
                      call.response.status = 301;
                      call.response.setHeader("Location", "/app/");
                    }});
  routes.push_back({Method::get, "/app/", [](Call& call) { sendFile(call, kAppFiles[0]); }});
  for (const AppFile& file : kAppFiles)
    routes.push_back(
        {Method::get, std::string("/app/") + file.name, [&file](Call& call) { sendFile(call, file); }});
  return routes;
}

}  // namespace lawh::server
