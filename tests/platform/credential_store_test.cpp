/*
 * Runs one shared contract, expectKeepsSecrets, against the memory, file and Secret Service
 * backends, then tests what is particular to each and how openCredentialStore chooses between
 * them. The file tests work in a temporary folder and collect log lines, partly to show that
 * secrets stay out of them. The Secret Service cases need a session bus under the test's control,
 * so SecretServiceTest starts this same program again through a shell, with a filter naming one
 * case and an environment variable that lets it run. The parent then judges the child by its exit
 * status and its printed output.
 */
#include "platform/credential_store.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/credential_store_file.h"
#include "platform/credential_store_secret_service.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;
using Status = CredentialRead::Status;

// Mixes Arabic text, quotes and a backslash, so a backend that mishandles encoding or escaping
// returns something different.
const std::string kPassword = "كلمة سر ١٢٣ \"quoted\" \\ end";

// What every backend must do with the two secrets the app keeps.
void expectKeepsSecrets(CredentialStore& store) {
  // The store must hold no user token on entry, so callers pass a new store or one in a fresh
  // home.
  EXPECT_EQ(store.get(kUserTokenCredential).status, Status::Absent);

  ASSERT_TRUE(store.set(kUserTokenCredential, "tok-1"));
  ASSERT_TRUE(store.set(kUserTokenCredential, "tok-2"));
  ASSERT_TRUE(store.set(kSignupPasswordCredential, kPassword));
  // The second set replaced the first, so "tok-2" is expected.
  CredentialRead token = store.get(kUserTokenCredential);
  EXPECT_EQ(token.status, Status::Found);
  EXPECT_EQ(token.secret, "tok-2");
  EXPECT_EQ(store.get(kSignupPasswordCredential).secret, kPassword);

  EXPECT_TRUE(store.erase(kUserTokenCredential));
  EXPECT_EQ(store.get(kUserTokenCredential).status, Status::Absent);
  EXPECT_EQ(store.get(kUserTokenCredential).secret, "");
  EXPECT_EQ(store.get(kSignupPasswordCredential).secret, kPassword) << "erasing one secret keeps the other";
  EXPECT_TRUE(store.erase(kUserTokenCredential)) << "erasing an absent secret succeeds";
}

// Owns a new folder for as long as the object lives and deletes it with everything inside. mkdtemp
// overwrites the X characters in place, which is why the pattern is a writable array and not a
// pointer to a literal. The path stays empty if no folder could be made.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/lawh-credentials-XXXXXX";
    if (::mkdtemp(pattern)) path_ = pattern;
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, so callers see a failed text comparison
// and not an exception.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(MemoryCredentialStoreTest, KeepsSecrets) {
  MemoryCredentialStore store;
  expectKeepsSecrets(store);
}

TEST(MemoryCredentialStoreTest, WhenUnavailableReadsNothingAndChangesNothing) {
  MemoryCredentialStore store;
  store.set(kUserTokenCredential, "tok");

  // Switching availability off must not drop what is held: the refused set and erase leave "tok"
  // in place, and it is readable again once the store is back.
  store.setAvailable(false);
  EXPECT_EQ(store.get(kUserTokenCredential).status, Status::Unavailable);
  EXPECT_FALSE(store.set(kUserTokenCredential, "other"));
  EXPECT_FALSE(store.erase(kUserTokenCredential));

  store.setAvailable(true);
  EXPECT_EQ(store.get(kUserTokenCredential).secret, "tok");
}

class FileCredentialStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "data/lawh/credentials.json"; }
  // Each call builds a separate store on the same path, which lets a test drop one store and read
  // with another. The log callback captures the fixture, so lines from all of them gather in log_,
  // and a store must not outlive the fixture.
  FileCredentialStore store() {
    return FileCredentialStore(file(), [this](std::string_view line) { log_.emplace_back(line); });
  }

  TempFolder folder_;
  std::vector<std::string> log_;
};

TEST_F(FileCredentialStoreTest, KeepsSecrets) {
  FileCredentialStore s = store();
  expectKeepsSecrets(s);
  EXPECT_TRUE(log_.empty()) << joined(log_);
}

TEST_F(FileCredentialStoreTest, TheFileIsTheOwnersAloneWhateverTheUmask) {
  // A mask of 0 removes no permission bits, so the 0600 and 0700 below must come from the store
  // itself. The mask is restored before the first ASSERT, which could leave the test early.
  const mode_t oldMask = ::umask(0);
  const bool stored = store().set(kUserTokenCredential, "tok");
  ::umask(oldMask);
  ASSERT_TRUE(stored);

  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The empty braces become a default directory_iterator, which is the end of the range, so the
  // vector lists the whole folder.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(file().parent_path()), {}),
            std::vector<fs::path>{file()})
      << "no temporary file is left behind";
}

TEST_F(FileCredentialStoreTest, SecretsOutliveTheStoreThatWroteThem) {
  // This temporary store is destroyed at the end of the statement, so the later read can get the
  // token only from what was saved on disk.
  store().set(kUserTokenCredential, "tok");

  EXPECT_EQ(store().get(kUserTokenCredential).secret, "tok");
}

TEST_F(FileCredentialStoreTest, ErasingTheLastSecretRemovesTheFile) {
  FileCredentialStore s = store();
  s.set(kUserTokenCredential, "tok");
  s.set(kSignupPasswordCredential, "pw");

  s.erase(kUserTokenCredential);
  // One secret is still held here, so the file has to stay; it goes only with the second erase.
  EXPECT_TRUE(fs::exists(file()));
  s.erase(kSignupPasswordCredential);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(FileCredentialStoreTest, ASecretThatIsNotUtf8IsRefusedAndTheOldOneKept) {
  FileCredentialStore s = store();
  s.set(kSignupPasswordCredential, "old");

  // The bytes ff and fe never occur in UTF-8. The refusal must leave the earlier value readable.
  EXPECT_FALSE(s.set(kSignupPasswordCredential, "bad\xff\xfe"));
  EXPECT_EQ(s.get(kSignupPasswordCredential).secret, "old");
  ASSERT_EQ(log_.size(), 1u);
  // Even the readable start of the refused secret must not reach the log.
  EXPECT_EQ(log_[0].find("bad"), std::string::npos) << log_[0];
}

class BrokenCredentialFileTest : public FileCredentialStoreTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenCredentialFileTest, IsUnavailableNotEmptyAndTheNextSetReplacesIt) {
  fs::create_directories(file().parent_path());
  std::ofstream(file(), std::ios::binary) << GetParam();
  FileCredentialStore s = store();

  // Damaged content must not read as Absent, or a caller would take a secret that can't be read
  // for one that was never stored.
  EXPECT_EQ(s.get(kUserTokenCredential).status, Status::Unavailable);
  EXPECT_EQ(log_.size(), 1u);

  // A set does not need the old content to be readable; it replaces the broken file, and the new
  // token stays out of the log too.
  ASSERT_TRUE(s.set(kUserTokenCredential, "fresh-token"));
  EXPECT_EQ(s.get(kUserTokenCredential).secret, "fresh-token");
  EXPECT_EQ(joined(log_).find("fresh-token"), std::string::npos);
}

// The contents are an empty file, an object cut short, an array in place of an object, raw bytes,
// a value that is not UTF-8, and an empty object behind 102400 spaces. The last is well-formed
// JSON, so its size of 102402 bytes is what must make it unavailable. The raw bytes need an
// explicit length of 3, because a plain literal starting with a zero byte would become an empty
// string.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenCredentialFileTest,
                         ::testing::Values("", "{\"user_token\": \"tok", "[\"tok\"]",
                                           std::string("\0\x01\xff", 3), "{\"user_token\": \"\xff\"}",
                                           std::string(100 * 1024, ' ') + "{}"));

TEST(CredentialFileTest, LivesInTheXdgDataFolder) {
  // Builds an environment lookup from a map. The map is captured by value, so the returned
  // function stays usable after this call ends.
  auto env = [](std::map<std::string, std::string> vars) -> Environment {
    return [vars](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  };
  EXPECT_EQ(defaultCredentialFile(env({{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}})),
            "/d/lawh/credentials.json");
  // A relative XDG_DATA_HOME is passed over in favour of the default below HOME. With neither
  // variable set, the last case gives an empty path.
  EXPECT_EQ(defaultCredentialFile(env({{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}})),
            "/h/.local/share/lawh/credentials.json");
  EXPECT_EQ(defaultCredentialFile(env({{"HOME", "/h"}})), "/h/.local/share/lawh/credentials.json");
  EXPECT_EQ(defaultCredentialFile(env({})), "");
}

TEST(OpenCredentialStoreTest, WithoutASessionBusUsesTheFileAndSaysSoOnce) {
  TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  std::vector<std::string> log;
  CredentialStoreOptions options;
  // Answers only for XDG_DATA_HOME, so a session bus address in the real environment stays hidden
  // and the result is the same on a desktop and on a build machine.
  options.environment = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_DATA_HOME") return data;
    return std::nullopt;
  };
  options.log = [&](std::string_view line) { log.emplace_back(line); };

  std::unique_ptr<CredentialStore> store = openCredentialStore(options);
  store->set(kUserTokenCredential, "s3cr3t-token");
  store->get(kUserTokenCredential);

  EXPECT_EQ(store->backendName(), "file");
  EXPECT_TRUE(fs::exists(folder.path() / "data/lawh/credentials.json"));
  // A set and a get have run by now, yet there is one line: the choice is reported once, not on
  // each use. The exact match below also shows that the token is not in it.
  ASSERT_EQ(log.size(), 1u) << joined(log);
  EXPECT_EQ(log[0], "credentials: kept in the file " + data + "/lawh/credentials.json (no session bus)");
}

// --- The Secret Service backend, each case in a session bus of its own -----------------------------
//
// The cases below run in a child copy of this test program, started by the tests further down inside
// `dbus-run-session` with a fresh gnome-keyring whose login keyring has an empty password (or beside a
// bus that never answers). Run directly, they skip.

constexpr const char* kInsideVariable = "LAWH_CREDENTIAL_TEST_INSIDE";

// An unset variable gives false, so a direct run of the program skips these cases. The value must
// equal the session name, which keeps a "silent-bus" case from running in a "keyring" child.
bool inside(std::string_view session) {
  const char* value = std::getenv(kInsideVariable);
  return value && session == value;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would end only the helper and the test would carry on.
#define SKIP_UNLESS_INSIDE(session) \
  if (!inside(session)) GTEST_SKIP() << "runs only in the child session that SecretServiceTest starts"

// Shared by the whole process and not cleared between cases. The exact line counts below hold
// because each child runs a single case.
std::vector<std::string> g_log;
CredentialStore::Log recordingLog() {
  return [](std::string_view line) { g_log.emplace_back(line); };
}

// A keyring that answers is given all the time a loaded machine may need: the app's 2 s bound a stuck
// bus, and here it would turn a slow answer into a wrong backend. Only a bus that never answers meets
// the bound, and that case sets its own.
constexpr std::chrono::milliseconds kAnsweringKeyringTimeout{120'000};

// Returns null after recording a failure with the reason. ASSERT cannot be used here, since it
// needs a function that returns void.
std::unique_ptr<SecretServiceCredentialStore> connectToKeyring() {
  std::string why;
  auto store = SecretServiceCredentialStore::connect(kAnsweringKeyringTimeout, recordingLog(), &why);
  EXPECT_NE(store, nullptr) << why;
  return store;
}

// Locks the keyring behind the default alias through libsecret directly, apart from the store
// under test. A failed ASSERT here leaves only this function, not the calling test.
void lockDefaultKeyring() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_NE(service, nullptr) << error->message;
  SecretCollection* collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                  SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(collection, nullptr);
  GList* objects = g_list_append(nullptr, collection);
  // The call returns how many objects it locked, so 1 means the single collection in the list.
  EXPECT_EQ(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1);
  // This frees only the list cells; the collection's own reference is released separately.
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);
}

TEST(SecretServiceInside, TheChooserPicksTheUnlockedKeyring) {
  SKIP_UNLESS_INSIDE("keyring");
  CredentialStoreOptions options;
  options.secretServiceTimeout = kAnsweringKeyringTimeout;
  options.log = recordingLog();

  std::unique_ptr<CredentialStore> store = openCredentialStore(options);
  ASSERT_TRUE(store->set(kUserTokenCredential, "s3cr3t-token"));

  EXPECT_EQ(store->backendName(), "Secret Service");
  EXPECT_EQ(g_log, std::vector<std::string>{"credentials: kept in the Secret Service"});
  // The child's HOME and XDG_DATA_HOME point into the parent's temporary folder, so this looks
  // there and not in the user's real data.
  EXPECT_FALSE(fs::exists(defaultCredentialFile(processEnvironment())))
      << "nothing goes to the fallback file";
}

TEST(SecretServiceInside, KeepsSecrets) {
  SKIP_UNLESS_INSIDE("keyring");
  auto store = connectToKeyring();
  ASSERT_NE(store, nullptr);
  expectKeepsSecrets(*store);
  EXPECT_TRUE(g_log.empty()) << joined(g_log);
}

TEST(SecretServiceInside, SecretsOutliveTheConnectionThatWroteThem) {
  SKIP_UNLESS_INSIDE("keyring");
  // Each connectToKeyring call makes its own connection, and this one is gone before the next
  // begins, so the token must have reached the keyring.
  ASSERT_TRUE(connectToKeyring()->set(kUserTokenCredential, "tok"));

  EXPECT_EQ(connectToKeyring()->get(kUserTokenCredential).secret, "tok");
}

TEST(SecretServiceInside, ALockedKeyringIsUnavailableNotEmpty) {
  SKIP_UNLESS_INSIDE("keyring");
  auto store = connectToKeyring();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->set(kUserTokenCredential, "s3cr3t-token"));

  // Locking comes after the connection and the first set, so this covers a keyring that becomes
  // locked while a store is in use.
  lockDefaultKeyring();

  EXPECT_EQ(store->get(kUserTokenCredential).status, Status::Unavailable) << "the stored token";
  // A locked keyring may not claim that a name is absent, even one never stored.
  EXPECT_EQ(store->get(kSignupPasswordCredential).status, Status::Unavailable) << "a name never stored";
  EXPECT_FALSE(store->set(kUserTokenCredential, "other"));
  EXPECT_FALSE(store->erase(kUserTokenCredential));
  EXPECT_EQ(joined(g_log).find("s3cr3t-token"), std::string::npos);
}

TEST(SecretServiceInside, TheChooserFallsBackToTheFileWhenTheKeyringIsLocked) {
  SKIP_UNLESS_INSIDE("keyring");
  // Here the lock comes before opening, so the chooser itself has to notice it and name the reason
  // in its one log line.
  lockDefaultKeyring();
  CredentialStoreOptions options;
  options.secretServiceTimeout = kAnsweringKeyringTimeout;
  options.log = recordingLog();

  std::unique_ptr<CredentialStore> store = openCredentialStore(options);

  EXPECT_EQ(store->backendName(), "file");
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("(the default keyring is locked)"), std::string::npos) << g_log[0];
}

TEST(SecretServiceInside, ABusThatNeverAnswersCostsOnlyTheTimeout) {
  SKIP_UNLESS_INSIDE("silent-bus");
  CredentialStoreOptions options;
  // Short enough to keep the test quick, and the same figure must appear in the reason that is
  // logged.
  options.secretServiceTimeout = std::chrono::milliseconds(200);
  options.log = recordingLog();

  std::unique_ptr<CredentialStore> store = openCredentialStore(options);

  EXPECT_EQ(store->backendName(), "file");
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("no answer within 200 ms"), std::string::npos) << g_log[0];
}

// The name is pasted into a shell command, so pass plain program names only.
bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs one SecretServiceInside case in a child of this program, with a home of its own.
class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"data", "cache", "run"}) fs::create_directories(home_.path() / folder);
    // The runtime folder is meant to be accessible to its owner alone, so the mode is set
    // explicitly and not left to the umask.
    fs::permissions(home_.path() / "run", fs::perms::owner_all);
  }

  // `launcher` is a shell command that ends by running "$0" "$1" (the program and its filter).
  void runInside(const std::string& session, const std::string& testName, const std::string& launcher,
                 const std::string& extraEnvironment = {}) {
    // On Linux this link names the running executable, so the child is this same program wherever
    // it was started from.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path output = home_.path() / "output.txt";
    const std::string& h = home_.path().string();
    // Order matters to env: the inherited bus address is removed first, and extraEnvironment comes
    // later, so the silent bus case can set an address of its own. Paths stand in single quotes
    // and must not contain one. For the keyring, dbus-run-session supplies the address.
    const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS HOME='" + h + "' XDG_DATA_HOME='" + h +
                                "/data' XDG_CACHE_HOME='" + h + "/cache' XDG_RUNTIME_DIR='" + h + "/run' " +
                                kInsideVariable + "=" + session + " " + extraEnvironment + " " + launcher +
                                " '" + self.string() + "' '--gtest_filter=SecretServiceInside." + testName +
                                "' >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string text = readAll(output);
    EXPECT_EQ(status, 0) << text;
    // Exit status 0 is not enough, because a skipped case or a filter that matches nothing also
    // ends with 0. Only the OK line shows that the case ran and passed.
    EXPECT_NE(text.find("[       OK ] SecretServiceInside." + testName), std::string::npos) << text;
  }

  TempFolder home_;
};

class SecretServiceKeyringTest : public SecretServiceTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(SecretServiceKeyringTest, PassesInsideARealGnomeKeyring) {
  if (!onPath("dbus-run-session") || !onPath("gnome-keyring-daemon")) {
    GTEST_SKIP() << "needs the packages dbus and gnome-keyring";
  }
  // The login keyring is created (and unlocked) with the empty password read from stdin.
  runInside(
      "keyring", GetParam(),
      "dbus-run-session -- sh -c 'echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "
      "exec \"$0\" \"$1\"'");
}

// These strings go into the child's filter, so they must match the SecretServiceInside case names
// exactly; a misspelt one fails for want of its OK line.
INSTANTIATE_TEST_SUITE_P(Cases, SecretServiceKeyringTest,
                         ::testing::Values("TheChooserPicksTheUnlockedKeyring", "KeepsSecrets",
                                           "SecretsOutliveTheConnectionThatWroteThem",
                                           "ALockedKeyringIsUnavailableNotEmpty",
                                           "TheChooserFallsBackToTheFileWhenTheKeyringIsLocked"));

TEST_F(SecretServiceTest, ABusThatAcceptsButNeverAnswersFallsBackToTheFile) {
  const fs::path socketPath = home_.path() / "bus";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a small fixed array, and snprintf keeps the copy within it and ends it with a
  // zero.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);  // connections wait in the backlog, never answered

  // The kernel completes a connection to a listening socket before anyone accepts it, so the child
  // connects and then waits for a reply. The listener must stay open until the child has ended.
  runInside("silent-bus", "ABusThatNeverAnswersCostsOnlyTheTimeout", "sh -c 'exec \"$0\" \"$1\"'",
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + socketPath.string());
  ::close(listener);
}

}  // namespace
}  // namespace lawh
