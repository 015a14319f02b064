/*
 * Runs the server program as a child process, either to its end with both outputs collected in
 * files, or in the background with its standard output on a pipe. Both ways share one
 * fork-and-exec helper and one translation of the wait status into a number. A background child is
 * reaped once; its status is then kept for later calls, and no signal goes to the pid any more,
 * since the system may give that number to another process.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/temp_folder.h"

namespace lawh::server::testing {
namespace {

// The pointers lead into the strings of args, which must outlive them unchanged; execv needs the
// closing null.
std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Forks and runs the program with stdout on out_fd and stderr on err_fd.
pid_t spawn(std::vector<std::string> args, int out_fd, int err_fd) {
  args.insert(args.begin(), LAWH_SERVER_PROGRAM);
  auto argv = argvOf(args);
  // Taken before the fork, so that the child can tell whether its parent is still this process.
  const pid_t test = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A test that crashes must not leave its server running (holding ports and inherited files).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a different parent
    // pid reveals that.
    if (getppid() != test) _exit(127);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  return pid;
}

// A child ended by SIGKILL (9) gives 137, as in a shell.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& args) {
  // With files instead of pipes, the child can write any amount without blocking while nobody
  // reads.
  TempFolder folder;
  std::string out_path = folder.file("out");
  std::string err_path = folder.file("err");
  int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = spawn(args, out_fd, err_fd);
  close(out_fd);
  close(err_fd);
  int status = 0;
  waitpid(pid, &status, 0);
  return {exitCodeOf(status), readFile(out_path), readFile(err_path)};
}

ServerProcess::ServerProcess(const std::vector<std::string>& serve_args, const std::string& err_file,
                             int lines) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  int err_fd = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<std::string> args = serve_args;
  args.insert(args.begin(), "serve");
  pid_ = spawn(args, pipe_fds[1], err_fd);
  // While this process held the write end too, reading would never reach the end of the pipe after
  // the child's death.
  close(pipe_fds[1]);
  close(err_fd);
  // Blocks until the server prints its addresses, or ends and closes the pipe.
  for (std::string* line : {&first_line_, &second_line_}) {
    // With lines = 1 the first line is read, then the count is 0 and the second stays empty.
    if (lines-- <= 0) break;
    char c = 0;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') *line += c;
  }
  close(pipe_fds[0]);
}

ServerProcess::~ServerProcess() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitForExit();
  }
}

void ServerProcess::signal(int number) {
  if (!reaped_) kill(pid_, number);
}

int ServerProcess::waitForExit() {
  if (!reaped_) {
    waitpid(pid_, &status_, 0);
    reaped_ = true;
  }
  return exitCodeOf(status_);
}

}  // namespace lawh::server::testing
