/*
 * Makes a uniquely named folder and removes it with its contents at the end.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace lawh::server::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lawh-server-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace lawh::server::testing
