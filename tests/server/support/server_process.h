// The lawh-server program run as a child process, for tests of its command line and of what survives
// a kill -9.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lawh::server::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs lawh-server with the arguments to its end.
ProgramResult runProgram(const std::vector<std::string>& args);

class ServerProcess {
 public:
  // Starts `lawh-server serve <args>` and reads the first `lines` lines of its standard output (the
  // base URL, then the operations URL when --ops-listen is given; empty when the program ended
  // without printing them). It is serving once they are printed. Standard error goes to err_file.
  ServerProcess(const std::vector<std::string>& serve_args, const std::string& err_file, int lines = 1);
  ~ServerProcess();  // SIGKILL when still running
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& firstLine() const { return first_line_; }
  const std::string& secondLine() const { return second_line_; }
  pid_t pid() const { return pid_; }
  void signal(int number);
  int waitForExit();  // exit code, or 128 + signal

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string first_line_;
  std::string second_line_;
};

}  // namespace lawh::server::testing
