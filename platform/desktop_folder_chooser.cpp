/*
 * Asks for a folder by running an external dialog program and reading the path it prints. choose()
 * builds the command line from PATH and hands it to a detached thread, which runs it through a
 * pipe, trims the output and fulfils a promise; the caller gets a FolderChoice on the matching
 * future. With no dialog program found, the choice comes back already answered with the pictures
 * folder.
 */
#include "platform/desktop_folder_chooser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "platform/pictures_folder.h"

extern char** environ;

namespace lawh {

namespace {

// Folders are tried in PATH order, so the first one with an executable match wins.
std::optional<std::filesystem::path> onPath(const std::string& path, const std::string& program) {
  std::istringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;  // the current folder is never searched
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Runs `command` (argv[0] a full path) and returns what it wrote on its standard output when it
// ended well; nullopt when it could not start or ended otherwise (the parent cancelled).
std::optional<std::string> outputOf(const std::vector<std::string>& command) {
  // The child writes into pipeEnds[1] through its standard output, and this side reads pipeEnds[0]
  // until end of file.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  // The pointers refer into args, which must not grow or change from here until the spawn.
  // posix_spawn wants writable char pointers, hence the copy of command.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent's write end is closed before reading: while it stayed open, read() would never
  // report end of file and the loop would hang.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string out;
  if (started == 0) {
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      // An interrupted read is retried; other errors end the loop with what has arrived so far.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      out.append(buffer, std::size_t(n));
    }
  }
  ::close(pipeEnds[0]);
  if (started != 0) return std::nullopt;
  // The child is waited for even when its output is useless, so that it leaves no zombie.
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> DesktopFolderChooser::dialogCommand(
    const std::string& path, const std::string& title, const std::filesystem::path& startIn) {
  // Joining an empty path adds a trailing slash, "/home/a/Pictures" becoming "/home/a/Pictures/",
  // so zenity opens inside that folder rather than preselecting it in its parent.
  if (auto zenity = onPath(path, "zenity"))
    return std::vector<std::string>{zenity->string(), "--file-selection", "--directory", "--title=" + title,
                                    "--filename=" + (startIn / "").string()};
  if (auto kdialog = onPath(path, "kdialog"))
    return std::vector<std::string>{kdialog->string(), "--title", title, "--getexistingdirectory",
                                    startIn.string()};
  return std::nullopt;
}

std::shared_ptr<FolderChoice> DesktopFolderChooser::choose(const std::string& title) {
  const std::filesystem::path pictures = picturesFolder();
  const char* path = std::getenv("PATH");
  const auto command = dialogCommand(path ? path : "", title, pictures);
  if (!command) {
    log_.write("folders: no folder dialog (zenity or kdialog); pictures go to " + pictures.string());
    return FolderChoice::answered(pictures);
  }
  // A thread of its own, let go: whoever stops waiting (the gallery closed) never waits for the dialog.
  std::promise<FolderChoice::Answer> answer;
  std::future<FolderChoice::Answer> future = answer.get_future();
  // The thread captures copies and the promise but not this, so the chooser may be destroyed while
  // the dialog is open. The lambda is mutable because set_value changes the promise.
  std::thread([command = *command, answer = std::move(answer)]() mutable {
    // The program ends the path with a line break, which is stripped below since it would
    // otherwise become part of the folder name.
    std::optional<std::string> out = outputOf(command);
    while (out && !out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
    // A cancelled or failed dialog and an empty answer all arrive as nullopt.
    answer.set_value(out && !out->empty() ? FolderChoice::Answer(std::filesystem::path(*out)) : std::nullopt);
  }).detach();
  return FolderChoice::pending(std::move(future));
}

}  // namespace lawh
