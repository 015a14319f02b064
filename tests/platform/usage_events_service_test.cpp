// The usage events service: one per engine, made on first use, alive across scene loads.
#include "platform/usage_events_service.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/scene.h"

namespace lawh {
namespace {

TEST(UsageEventsService, WritesToTheDataFolderByDefault) {
  HeadlessRunner run;
  UsageEventsService::of(run.engine()).send("Letter", {{"Letter5", "Finish"}});
  // Read back while the service is still alive, so the line must reach the file during send() and
  // not at shutdown.
  std::ifstream file(run.dataFolder() / UsageEvents::kFileName);
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line, R"({"event":"Letter","params":{"Letter5":"Finish"}})");
}

TEST(UsageEventsService, IsTheSameServiceInEverySceneAndAfterEachLoad) {
  HeadlessRunner run;
  for (const char* name : {"A", "B"}) run.engine().registerScene(name, [](Scene&) {});
  auto& installed = UsageEventsService::install(run.engine(), UsageEvents::recording());
  run.start("A");
  UsageEventsService::of(run.engine()).send("Shapes", {{"shapes", "SceneNum1"}});
  run.engine().loadScene("B");
  run.step();
  UsageEvents& after = UsageEventsService::of(run.engine());
  // install() returned the engine's own instance, so a service made anew by the load would show as
  // a different address and take the second event with it.
  EXPECT_EQ(&after, &installed);
  after.send("Number", {{"Number3", "Finish"}});
  EXPECT_EQ(installed.recorded().size(), 2u);
}

TEST(UsageEventsService, InstallReplacesTheEventsOfTheEngine) {
  HeadlessRunner run;
  // Makes the default service first, so install() has one to replace.
  UsageEventsService::of(run.engine());
  auto& recording = UsageEventsService::install(run.engine(), UsageEvents::recording());
  UsageEventsService::of(run.engine()).send("Letter", {{"Letter1", "Finish"}});
  EXPECT_EQ(recording.recorded().size(), 1u);
  // The default service was made but sent nothing, and making it alone must not create the file.
  EXPECT_FALSE(std::filesystem::exists(run.dataFolder() / UsageEvents::kFileName));
}

}  // namespace
}  // namespace lawh
