// The app's config file: any bytes in config.json leave a usable configuration.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app_config.h"

namespace {

// The static initializer runs once, so successive inputs in a process overwrite one file, while
// mkdtemp gives each process a folder of its own.
const std::filesystem::path& configFile() {
  static const std::filesystem::path file = [] {
    // mkdtemp fills in the X's in place, so the template must be a writable string.
    std::string folder = (std::filesystem::temp_directory_path() / "lawh-fuzz-config-XXXXXX").string();
    return std::filesystem::path(mkdtemp(folder.data())) / "config.json";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The temporary stream closes at the end of this statement, so the bytes are on file before load
  // opens it.
  std::ofstream(configFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  const lawh::Environment environment = [](const std::string& name) -> std::optional<std::string> {
    if (name == "LAWH_CONFIG_FILE") return configFile().string();
    return std::nullopt;
  };
  const lawh::AppConfig config = lawh::AppConfig::load(environment, {}, [](std::string_view) {});
  (void)config.accountUrl("/api/Sign-in/");
  return 0;
}
