/*
 * These tests check how the server hands out a web build under /app/: which files it serves, with
 * which types and headers, how it revalidates them, and what it answers without a build. The
 * fixture fills a temporary folder, points app_dir at it and fetches with a plain httplib client,
 * which gives access to request and response headers. A result has to be tested before it is
 * dereferenced, since it is empty when no response arrived.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

void writeFile(const std::string& path, const std::string& content) {
  // Binary mode keeps the bytes as given on every platform. The temporary stream closes at the end
  // of the statement, so the content is written out before the next request.
  std::ofstream(path, std::ios::binary) << content;
}

// A web build's folder: the page, a module with a NUL in it, and a file the server must not serve.
class AppRoutes : public ::testing::Test {
 protected:
  // The body runs after site and server are constructed, so the files appear in the folder only
  // once the server already exists.
  AppRoutes() {
    writeFile(site.file("index.html"), "<!doctype html><title>لوح</title>");
    // The length 8 is needed because the data starts with a NUL; without it the string would end
    // there and be empty.
    writeFile(site.file("lawh.wasm"), std::string("\0asm\1\0\0\0", 8));
    writeFile(site.file("lawh.data"), "packed assets");
    writeFile(site.file("notes.txt"), "not part of the app");
  }
  httplib::Result get(const std::string& path, const httplib::Headers& headers = {}) {
    httplib::Client client(server.client().baseUrl());
    return client.Get(path.c_str(), headers);
  }

  // Declared before server, whose settings read site.path(), and therefore also destroyed after
  // it.
  TempFolder site;
  TestServer server{[this](ServerSettings& s) { s.app_dir = site.path().string(); }};
};

TEST_F(AppRoutes, ServesEachFileOfTheBuildWithItsTypeAndTheHeadersThatIsolateThePage) {
  struct Case {
    std::string path, type, body;
  };
  const Case cases[] = {
      {"/app/", "text/html; charset=utf-8", "<!doctype html><title>لوح</title>"},
      {"/app/index.html", "text/html; charset=utf-8", "<!doctype html><title>لوح</title>"},
      {"/app/lawh.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
      {"/app/lawh.data", "application/octet-stream", "packed assets"},
  };
  for (const Case& c : cases) {
    auto answer = get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, 200) << c.path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.path;
    EXPECT_EQ(answer->body, c.body) << c.path;
    EXPECT_EQ(answer->get_header_value("Cross-Origin-Opener-Policy"), "same-origin") << c.path;
    EXPECT_EQ(answer->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp") << c.path;
    EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-cache") << c.path;
  }
}

TEST_F(AppRoutes, ServesNothingBesidesTheBuildsFilesAndSaysWhenAFileIsMissing) {
  // A file that exists but is not part of the build, a path that climbs out of /app/, and a file
  // that was never written.
  for (const char* path : {"/app/notes.txt", "/app/../notes.txt", "/app/page.js"}) {
    auto answer = get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
}

TEST_F(AppRoutes, AnUnchangedFileIsRevalidatedWithoutItsBodyAndARebuiltOneIsSentAgain) {
  auto first = get("/app/lawh.data");
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());

  auto again = get("/app/lawh.data", {{"If-None-Match", tag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());

  // The content changes under the same name, so the old tag must no longer match and the full body
  // comes back.
  writeFile(site.file("lawh.data"), "packed assets of a new build");
  auto rebuilt = get("/app/lawh.data", {{"If-None-Match", tag}});
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->status, 200);
  EXPECT_EQ(rebuilt->body, "packed assets of a new build");
}

TEST_F(AppRoutes, TheAddressWithoutItsSlashLeadsToTheApp) {
  auto answer = get("/app");
  ASSERT_TRUE(answer);
  // httplib does not follow redirects unless told to, so the 301 itself is visible here.
  EXPECT_EQ(answer->status, 301);
  EXPECT_EQ(answer->get_header_value("Location"), "/app/");
}

TEST(AppRoutesWithoutAnApp, AServerWithoutAWebBuildAnswers404) {
  TestServer server;
  httplib::Client client(server.client().baseUrl());
  auto answer = client.Get("/app/");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 404);
}

}  // namespace
}  // namespace lawh::server::testing
