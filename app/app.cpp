#include "app/app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "account/account_client.h"
#include "account/progress_queue.h"
#include "app/command_line.h"
#include "app/frame_times.h"
#include "app/timed_renderer.h"
#include "engine/app_services.h"
#include "engine/asset_roots.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "platform/app_config.h"
#include "platform/atomic_file.h"
#include "platform/credential_store.h"
#include "platform/development_social_login.h"
#include "platform/device.h"
#include "platform/fixed_folder_chooser.h"
#include "platform/folder_chooser.h"
#include "platform/image_writer.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_audio_device.h"
#include "platform/sdl_clipboard.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_screen_keyboard.h"
#include "platform/sdl_window.h"
#include "platform/social_login.h"
#include "platform/usage_events_service.h"
#include "scenes/all_scenes.h"
#include "scenes/art_catalog.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"
#include "tracing/tracing_themes.h"

namespace lawh {

namespace {

// The replayed input, its positions scaled from the size it was recorded at to the run's.
std::unique_ptr<InputReplay> loadReplay(const AppOptions& options, std::string& error) {
  auto events = readInputScriptFile(options.inputFile, error);
  if (!events) return nullptr;
  if (options.inputSize)
    scalePositions(*events, {float(options.width) / float(options.inputSize->first),
                             float(options.height) / float(options.inputSize->second)});
  return std::make_unique<InputReplay>(std::move(*events));
}

// Writes the run's input when asked to; false (and says so) when it could not.
bool saveRecording(const InputRecorder& recorder, const std::filesystem::path& file) {
  if (file.empty() || recorder.save(file)) return true;
  std::cerr << "lawh: could not write the recorded input to " << file.string() << "\n";
  return false;
}

// Refused before the run starts, so that nobody plays through a session that cannot be recorded.
bool canRecordInto(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return false;
  return std::ofstream(file, std::ios::app).good();
}

// Numbered screenshots of the finished frames, written off the frame.
class ShotTaker {
 public:
  ShotTaker(std::filesystem::path folder, int every)
      : folder_(std::move(folder)), every_(every), writer_(std::make_unique<ImageWriter>()) {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, ec);
  }
  void afterFrame(std::int64_t frame, SdlRenderer& renderer) {
    if (folder_.empty() || frame % every_ != 0) return;
    Image pixels = renderer.readPixels({0, 0, renderer.width(), renderer.height()});
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    pending_.push_back(writer_->save(std::move(pixels), folder_ / name));
  }
  // Waits for every picture; returns how many could not be written.
  int finish() {
    writer_.reset();  // finishes every queued picture
    int failed = 0;
    for (auto& op : pending_)
      if (!op->ok()) ++failed;
    return failed;
  }

 private:
  std::filesystem::path folder_;
  int every_;
  std::unique_ptr<ImageWriter> writer_;
  std::vector<std::shared_ptr<ImageSaveOperation>> pending_;
};

// Runs frames for the loop and, with --frame-times, logs how long each took.
class FrameRunner {
 public:
  FrameRunner(Engine& engine, std::unique_ptr<RenderBackend> renderer, std::ostream* log) : engine_(engine) {
    if (!log) {
      engine.setRenderer(std::move(renderer));
      return;
    }
    auto timed = std::make_unique<TimedRenderer>(std::move(renderer));
    timed_ = timed.get();
    engine.setRenderer(std::move(timed));
    times_.emplace(log);
  }
  void run(float seconds) {
    const auto start = std::chrono::steady_clock::now();
    engine_.runFrame(seconds);
    if (!times_) return;
    const double total =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double render = timed_->takeMilliseconds();
    times_->add(engine_.time().frameCount, engine_.activeSceneName(), total - render, render);
  }
  // The summary and the process's peak memory, into the log and onto stderr.
  void finish() {
    if (!times_) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // ru_maxrss: kilobytes
    times_->finish(&std::cerr, {"peak memory " + std::to_string(usage.ru_maxrss / 1024) + " MB"});
  }

 private:
  Engine& engine_;
  TimedRenderer* timed_ = nullptr;
  std::optional<FrameTimes> times_;
};

void installServices(Engine& engine, const AppOptions& options, const std::filesystem::path& data) {
  engine.setAppServices(device::appServices(data, engine.log()));
  auto settings = std::make_unique<SettingsStore>(
      SettingsStore::open(data / "settings.db", [&engine](std::string_view l) { engine.log().write(l); }));
  settings->onCommit(device::dataWritten);
  engine.setSettings(std::move(settings));
  registerPlatformLoaders(engine);
  // Where a parent exports a picture: the device's way of asking; a headless run asks no one and
  // keeps its exports in its own data folder.
  if (options.headless)
    engine.provide<FolderChooser>(std::make_shared<FixedFolderChooser>(data / "Pictures"));
  else
    engine.provide<FolderChooser>(device::folderChooser(data, engine.log()));

  std::vector<std::string> configArgs;
  for (auto& o : options.configOverrides) configArgs.push_back("--config-" + o);
  auto log = [&engine](std::string_view l) { engine.log().write(l); };
  AppConfig config = AppConfig::load(processEnvironment(), configArgs, log);
  CredentialStoreOptions credentialOptions;
  credentialOptions.log = log;
  credentialOptions.file = data / "credentials.json";
  // No provider SDK runs on the desktop: social sign-in goes to the development provider, which signs
  // in this machine's test identity when one is configured.
  SocialLogin::install(engine, std::make_unique<DevelopmentSocialLogin>(config.socialDevIdentity, log));
  AccountClient::install(engine, std::move(config), openCredentialStore(credentialOptions));
  // Made and opened now, so the first usage event (a finished stage three) costs its frame only a write.
  UsageEventsService::of(engine).openNow();
  ProgressQueue::of(engine);  // sends the posts an earlier run could not
}

int runHeadless(Engine& engine, const AppOptions& options, std::ostream* frameLog) {
  auto renderer = SdlRenderer::headless(options.renderThreads);
  SdlRenderer& r = *renderer;
  FrameRunner frames(engine, std::move(renderer), frameLog);
  ShotTaker shots(options.shotsFolder, options.shotEvery);
  InputRecorder recorder;
  for (std::int64_t i = 0; i < *options.frames && !engine.app().quitRequested(); ++i) {
    frames.run(FrameTime::kHeadlessStep);
    recorder.capture(engine.input(), engine.time().frameCount);
    shots.afterFrame(engine.time().frameCount, r);
  }
  const bool recorded = saveRecording(recorder, options.recordFile);
  frames.finish();
  int failed = shots.finish();
  if (failed) std::cerr << "lawh: " << failed << " screenshots could not be written\n";
  return failed || !recorded ? 1 : 0;
}

// What a run owns. It lives on the heap: in a browser the frames go on after runApp() has returned.
struct RunningApp {
  RunningApp(AppOptions o, EngineOptions eo) : options(std::move(o)), engine(std::move(eo)) {}
  ~RunningApp() {
    if (themeTextures.joinable()) themeTextures.join();
  }
  AppOptions options;
  Engine engine;
  std::thread themeTextures;  // joined before the engine goes
  std::ofstream frameLog;
  std::ostream* log() { return frameLog.is_open() ? &frameLog : nullptr; }
};

// The windowed loop's own state, shared by its frame and its end.
struct WindowFrames {
  WindowFrames(std::shared_ptr<RunningApp> a, std::shared_ptr<SdlWindow> w, std::unique_ptr<SdlRenderer> r)
      : app(std::move(a)),
        window(std::move(w)),
        renderer(*r),
        frames(app->engine, std::move(r), app->log()),
        shots(app->options.shotsFolder, app->options.shotEvery) {}

  // One frame; false once the run is over.
  bool step() {
    Engine& engine = app->engine;
    if (window->closeRequested() || engine.app().quitRequested()) return false;
    if (app->options.frames && frame >= *app->options.frames) return false;
    ++frame;
    // The app's loop is the one place that reads the clock; frames get at most 0.1 s so a stall
    // never throws a tween or a routine far ahead.
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = float(std::min(0.1, double(now - last) / double(SDL_GetPerformanceFrequency())));
    last = now;
    frames.run(app->options.fixedStep ? FrameTime::kHeadlessStep : dt);
    recorder.capture(engine.input(), engine.time().frameCount);
    shots.afterFrame(engine.time().frameCount, renderer);
    return true;
  }
  int finish() {
    const bool recorded = saveRecording(recorder, app->options.recordFile);
    frames.finish();
    shots.finish();
    return recorded ? 0 : 1;
  }

  std::shared_ptr<RunningApp> app;
  std::shared_ptr<SdlWindow> window;
  SdlRenderer& renderer;
  FrameRunner frames;
  ShotTaker shots;
  InputRecorder recorder;
  Uint64 last = SDL_GetPerformanceCounter();
  std::int64_t frame = 0;
};

int runWindow(const std::shared_ptr<RunningApp>& app) {
  Engine& engine = app->engine;
  const AppOptions& options = app->options;
  std::string error;
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  auto window = SdlWindow::open(wo, &error);
  if (!window) {
    std::cerr << "lawh: no window (" << error << "); run with --headless to use the app without a display\n";
    return 1;
  }
  engine.setScreenSize(window->width(), window->height());
  engine.addInputSource(SdlWindow::inputSource(window, engine));
  engine.provide<Clipboard>(std::make_shared<SdlClipboard>());
  engine.provide<ScreenKeyboard>(std::make_shared<SdlScreenKeyboard>(window));
  auto renderer = SdlRenderer::forWindow(window, options.renderThreads);
  auto loop = std::make_shared<WindowFrames>(app, window, std::move(renderer));
  // The sound card's clock would make sounds end between frames at its own pace; a fixed-step run keeps
  // the engine's own audio, advanced by frames as in a headless run.
  if (!options.fixedStep) engine.setAudio(std::make_unique<SdlAudioDevice>(&engine.log()));
  auto exitCode = std::make_shared<int>(0);
  device::runFrames([loop] { return loop->step(); }, [loop, exitCode] { *exitCode = loop->finish(); },
                    options.fixedStep);
  return *exitCode;
}

// The scenes as registered, without touching the data folder or any service.
int listScenes() {
  Engine engine(EngineOptions{});
  registerAllScenes(engine);
  for (const std::string& name : engine.sceneNames()) std::cout << name << "\n";
  return 0;
}

}  // namespace

int runApp(const AppOptions& options) {
  if (options.listScenes) return listScenes();
  std::filesystem::path data = options.dataFolder.empty() ? device::dataFolder() : options.dataFolder;
  std::error_code ec;
  std::filesystem::create_directories(data, ec);

  EngineOptions eo;
  eo.dataFolder = data;
  eo.seed = options.seed;
  eo.screenWidth = options.width;
  eo.screenHeight = options.height;
  eo.assetRoots = defaultAssetRoots();
  eo.deterministic = options.headless || options.fixedStep;
  auto app = std::make_shared<RunningApp>(options, eo);
  Engine& engine = app->engine;
  engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  installServices(engine, options, data);
  // Nothing is being written yet: every temporary picture there is a leftover of a run that was killed.
  if (int removed = removeStaleTemporaries(data / "ScreenShots"))
    engine.log().write("removed " + std::to_string(removed) + " unfinished picture(s) of an earlier run");

  if (!options.inputFile.empty()) {
    std::string error;
    auto replay = loadReplay(options, error);
    if (!replay) {
      std::cerr << "lawh: " << error << "\n";
      return 2;
    }
    engine.addInputSource(std::move(replay));
  }
  if (!options.recordFile.empty() && !canRecordInto(options.recordFile)) {
    std::cerr << "lawh: cannot write the recorded input to " << options.recordFile.string() << "\n";
    return 2;
  }
  registerAllScenes(engine);
  // The pictures drawn in code are read from disk, and the tracing themes' textures painted, while the
  // splash plays.
  ArtShelf::of(engine).preload(artCatalog());
  app->themeTextures = std::thread(paintThemeTexturesAhead);
  // The tracing themes' clips, one a frame from the start (the splash has time to spare), so the first
  // activity's scene does not read them all in its frame.
  engine.resources().prefetch<AudioClip>(tracingThemeClips());
  engine.addFramePoller([&engine] { engine.resources().prefetchNext(); });
  std::string first = options.scene.empty() ? std::string(kSplashScene) : options.scene;
  if (!engine.hasScene(first)) {
    std::cerr << "lawh: no scene named '" << first << "'\n";
    return 2;
  }
  if (!options.frameTimesFile.empty()) {
    app->frameLog.open(options.frameTimesFile);
    if (!app->frameLog) {
      std::cerr << "lawh: cannot write frame times to " << options.frameTimesFile << "\n";
      return 2;
    }
  }
  engine.loadScene(first);
  return options.headless ? runHeadless(engine, options, app->log()) : runWindow(app);
}

}  // namespace lawh
