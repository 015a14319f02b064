#include "app/app.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "engine/engine.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "platform/desktop_app_services.h"

namespace lawh {

namespace {

std::unique_ptr<InputReplay> loadReplay(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read input file " + file.string();
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto events = parseInputScript(text.str(), error);
  if (!events) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  return std::make_unique<InputReplay>(std::move(*events));
}

}  // namespace

int runApp(const AppOptions& options) {
  std::filesystem::path data =
      options.dataFolder.empty() ? DesktopAppServices::defaultDataFolder() : options.dataFolder;
  std::error_code ec;
  std::filesystem::create_directories(data, ec);

  EngineOptions eo;
  eo.dataFolder = data;
  eo.seed = options.seed;
  eo.screenWidth = options.width;
  eo.screenHeight = options.height;
  Engine engine(eo);
  engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  engine.setAppServices(std::make_unique<DesktopAppServices>(data, engine.log()));
  engine.setSettings(std::make_unique<SettingsStore>(
      SettingsStore::open(data / "settings.db", [&engine](std::string_view l) { engine.log().write(l); })));

  if (!options.inputFile.empty()) {
    std::string error;
    auto replay = loadReplay(options.inputFile, error);
    if (!replay) {
      std::cerr << "lawh: " << error << "\n";
      return 2;
    }
    engine.addInputSource(std::move(replay));
  }
  std::cerr << "lawh: no scenes are registered yet\n";
  return 1;
}

}  // namespace lawh
