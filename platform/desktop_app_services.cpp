#include "platform/desktop_app_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace lawh {

std::filesystem::path DesktopAppServices::defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lawh";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "lawh";
  return std::filesystem::current_path() / "lawh-data";
}

void DesktopAppServices::setNeverSleep(bool neverSleep) {
  if (neverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool DesktopAppServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    log_.write("refused to open a non-web address");
    return false;
  }
  // Started directly, never through a shell, so the address is one argument and nothing else.
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    log_.write("could not start xdg-open to show " + address);
    return false;
  }
  // Reaped by a thread of its own, so that no zombie is left and the frame never waits for it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

double DesktopAppServices::freeSpaceMegabytes() const {
  struct statvfs fs;
  if (statvfs(data_.c_str(), &fs) != 0) return 0;
  return double(fs.f_bavail) * double(fs.f_frsize) / (1024.0 * 1024.0);
}

}  // namespace lawh
