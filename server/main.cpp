// lawh-server: the Lawh account server ("serve"), its school-side administration ("admin") and the
// move of an SQLite database into PostgreSQL ("migrate").
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "server/cli/admin_command.h"
#include "server/cli/migrate_command.h"
#include "server/cli/serve_command.h"

namespace {

constexpr const char* kHelp =
    R"(usage: lawh-server serve [options]           run the account server
       lawh-server admin --db PATH COMMAND ...  school-side administration
       lawh-server migrate --from PATH --to URI  move an SQLite database into PostgreSQL
       lawh-server COMMAND --help               the options of a command
)";

}  // namespace

int main(int argc, char** argv) {
  // The database, its log, the outbox and every mail hold parents' data: no other user may read them.
  umask(077);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kHelp;
    return 2;
  }
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "serve") return lawh::server::runServe(args);
  if (command == "admin") return lawh::server::runAdmin(args);
  if (command == "migrate") return lawh::server::runMigrate(args);
  if (command == "--help" || command == "-h") {
    std::cout << kHelp;
    return 0;
  }
  std::cerr << "lawh-server: unknown command \"" << command << "\"\n" << kHelp;
  return 2;
}
