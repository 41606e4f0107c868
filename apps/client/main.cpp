// The headless client: parses the command line, builds the World with the given folders and the
// device, sets up the first scene and runs the frame loop.
#include "apps/client/BundledUpdate.h"
#include "apps/client/ClientOptions.h"
#include "apps/client/ScreenOut.h"
#include "app/core/AppFacade.h"
#include "app/script/LuaManager.h"
#include "app/startup/PlatformServices.h"
#include "match_view/MatchViewComponents.h"
#include "match_view/grounds/GroundComponents.h"
#include "network/FirstScene.h"
#include "network/NetworkInstall.h"
#include "platform_api/input/InputReplay.h"
#include "platform_api/audio/AudioSystem.h"
#include "platform_api/env/Device.h"
#include "platform_api/loop/FrameDriver.h"
#include "platform_api/scene/World.h"
#include "ui/InstallUiToolkit.h"
#include "ui/graphics/RapidBlurEffect.h"
#include "ui/graphics/Screen2DDrawer.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared between the signal handler and StopOnSignal. A handler may portably write a volatile
// sig_atomic_t, which is not true of ordinary variables.
volatile std::sig_atomic_t g_stop = 0;

// Does no more than set the flag, because very few calls are allowed inside a signal handler; the
// quit itself happens in the frame loop.
void OnSignal(int) { g_stop = 1; }

// Turns an interrupt into an orderly quit at the end of the frame.
class StopOnSignal : public platform::Component {
 protected:
  void OnUpdate(float) override {
    // The flag is not cleared again, so Quit is repeated if another update still follows.
    if (g_stop != 0) GetWorld().Quit();
  }
};

// The desktop machine, with the network state fixed when the command line asks for it.
class ClientDevice final : public platform::Device {
 public:
  explicit ClientDevice(client::NetworkMode eMode) : m_eMode(eMode) {}
  int SystemMemoryMB() const override { return m_kDesktop.SystemMemoryMB(); }
  int ProcessorFrequencyMHz() const override { return m_kDesktop.ProcessorFrequencyMHz(); }
  int ProcessorCount() const override { return m_kDesktop.ProcessorCount(); }
  platform::DevicePlatform Platform() const override { return m_kDesktop.Platform(); }
  std::string Model() const override { return m_kDesktop.Model(); }
  bool HasNotch() const override { return m_kDesktop.HasNotch(); }
  bool IsLowMemory() const override { return m_kDesktop.IsLowMemory(); }
  int SleepTimeout() const override { return m_kDesktop.SleepTimeout(); }
  void SetSleepTimeout(int iSeconds) override { m_kDesktop.SetSleepTimeout(iSeconds); }
  int GraphicsShaderLevel() const override { return m_kDesktop.GraphicsShaderLevel(); }
  // The one query that may not be passed on: Reachable answers as a local area network,
  // Unreachable as no network, and Auto leaves the switch to ask the desktop device.
  platform::NetworkReachability InternetReachability() const override {
    switch (m_eMode) {
      case client::NetworkMode::Reachable:
        return platform::NetworkReachability::ReachableViaLocalAreaNetwork;
      case client::NetworkMode::Unreachable:
        return platform::NetworkReachability::NotReachable;
      case client::NetworkMode::Auto:
        break;
    }
    return m_kDesktop.InternetReachability();
  }
  std::string DeviceUniqueIdentifier() const override {
    return m_kDesktop.DeviceUniqueIdentifier();
  }

 private:
  client::NetworkMode m_eMode;
  platform::DesktopDevice m_kDesktop;
};

// The running executable's folder.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  // On Linux this link points to the running executable, so the result does not depend on the
  // working folder or on how the program was called. A failure gives an empty path, which
  // PackedContent passes on as empty.
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// The content folder the build packed next to the executable (build/<kind>/content).
std::filesystem::path PackedContent(const std::filesystem::path& exeDir) {
  if (exeDir.empty()) return {};
  // Steps out of the executable's own folder first: for /b/k/bin the result is /b/k/content.
  return exeDir.parent_path() / "content";
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out argv[0], the program name, so the parser sees arguments only.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::filesystem::path exeDir = ExecutableDir();
  const client::ParseResult parsed =
      client::ParseClientOptions(args, PackedContent(exeDir), exeDir);
  if (!parsed.options) {
    std::fprintf(stderr, "client: %s\nTry 'client --help'.\n", parsed.strError.c_str());
    // Exit status 2 stands for arguments or named files that cannot be used; 1 is kept for a
    // start-up that did not reach the scripts.
    return 2;
  }
  const client::ClientOptions& opts = *parsed.options;
  if (opts.bHelp) {
    std::fputs(client::ClientUsage().c_str(), stdout);
    return 0;
  }

  if (!parsed.strNotice.empty()) std::fprintf(stderr, "client: %s\n", parsed.strNotice.c_str());

  std::vector<platform::InputStep> inputSteps;
  if (opts.input) {
    std::string error;
    // The replay file is read before the world is built, so a bad one ends the run before any
    // scene or output exists.
    auto steps = platform::ReadInputFile(*opts.input, error);
    if (!steps) {
      std::fprintf(stderr, "client: --input %s: %s\n", opts.input->c_str(), error.c_str());
      return 2;
    }
    inputSteps = std::move(*steps);
  }

  // From here an interrupt no longer ends the process by itself. One that arrives during the
  // set-up below is only remembered, and takes effect once StopOnSignal gets its update in the
  // frame loop.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::WorldOptions worldOptions;
  worldOptions.folders = opts.folders;
  worldOptions.iScreenWidth = opts.iScreenWidth;
  worldOptions.iScreenHeight = opts.iScreenHeight;
  worldOptions.device = std::make_shared<ClientDevice>(opts.eNetwork);
  platform::World world(worldOptions);
  if (opts.audioOut) {
    auto wav = std::make_unique<platform::WavFileAudioBackend>(*opts.audioOut);
    // Checked while the backend is still owned here; after the move below the pointer is empty.
    if (!wav->IsOpen()) {
      std::fprintf(stderr, "client: the audio output file cannot be written: %s\n",
                   opts.audioOut->c_str());
      return 2;
    }
    // Set before the first scene is made, so the file backend is already in place when the scene
    // starts to play sounds.
    platform::AudioSystem::Of(world).SetBackend(std::move(wav));
  }
  world.GetTime().SetTargetFrameRate(opts.iFps);
  // Declared outside the if because the frame hook keeps its address: it has to last until the
  // frame loop is over, and Finish needs it after that.
  client::ScreenOut screenOut;
  if (opts.screenOut) {
    std::string error;
    if (!screenOut.Open(world, *opts.screenOut, opts.iScreenEvery, &error)) {
      std::fprintf(stderr, "client: %s\n", error.c_str());
      return 2;
    }
  }

  net::InstallNetworkServices();
  // The scripts read the configuration table from the persistent folder; the hot update replaces
  // it when the update server sends a newer one.
  client::BundledUpdate::InstallConfigTable(opts.folders);
  matchview::RegisterMatchViewComponents();
  matchview::NameGroundLayers(world);
  ui::InstallUiToolkit();
  platform::SceneObject& root = net::SetUpFirstScene(world);
  // The UI camera draws the screen; its blur waits until a script asks for it.
  platform::SceneObject* uiCamera = root.Find("UICamera");
  // Added by hand to the camera object that the scene set-up created, so this must follow
  // SetUpFirstScene.
  uiCamera->AddComponent<ui::Screen2DDrawer>();
  uiCamera->AddComponent<ui::RapidBlurEffect>()->SetEnabled(false);
  root.AddComponent<StopOnSignal>();
  // Lives at this level so that it lasts through the frame loop and its error can be read
  // afterwards. It stays null without --input, which the check after the run relies on.
  std::unique_ptr<platform::InputReplay> replay;
  if (opts.input) replay = std::make_unique<platform::InputReplay>(world, std::move(inputSteps));

  platform::FrameDriver driver(world);
  // Without a frame count the limit is the largest 64-bit value, so in practice the run ends when
  // the application quits.
  const std::int64_t limit = opts.frames.value_or(std::numeric_limits<std::int64_t>::max());
  const std::int64_t frames = driver.Run(limit, opts.eTimeMode);
  if (opts.screenOut) {
    // Adds the last frame when the interval missed it: with a picture every 30 frames and a frame
    // count of 100 at the end, frame 100 is written here.
    screenOut.Finish();
    std::printf("client: %d screen pictures in %s\n", screenOut.Written(),
                opts.screenOut->string().c_str());
  }
  std::printf("client: %lld frames, %.3f s game time\n", static_cast<long long>(frames),
              world.GetTime().GameTime());
  // Pushes the summary out before any error text below, which goes to stderr and would otherwise
  // overtake it when stdout is buffered.
  std::fflush(stdout);
  // A replay error is looked at only after the run, so the frames and the summary are already out
  // when the exit status becomes 2.
  if (replay && !replay->Error().empty()) {
    std::fprintf(stderr, "client: --input %s: %s\n", opts.input->c_str(), replay->Error().c_str());
    return 2;
  }
  // A start that failed before the scripts' Main is a failed run, even though the frames ran.
  if (const app::LuaManager* lua = app::AppFacade::Instance().GetManager<app::LuaManager>()) {
    // Both conditions are needed: a run that a small frame limit ended before Main, with no
    // failure recorded, still counts as a success.
    if (!lua->MainReached() && !lua->StartFailure().empty()) {
      std::fprintf(stderr, "client: start-up did not reach the scripts: %s\n",
                   lua->StartFailure().c_str());
      return 1;
    }
  }
  return 0;
}
