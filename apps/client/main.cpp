// The headless client: parses the command line, builds the World with the given folders, sets
// up the root object and runs the frame loop.
#include "apps/client/ClientOptions.h"
#include "apps/client/Root.h"
#include "platform_api/audio/AudioSystem.h"
#include "platform_api/loop/FrameDriver.h"
#include "platform_api/scene/World.h"

#include <csignal>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// Turns an interrupt into an orderly quit at the end of the frame.
class StopOnSignal : public platform::Component {
 protected:
  void OnUpdate(float) override {
    if (g_stop != 0) GetWorld().Quit();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const client::ParseResult parsed = client::ParseClientOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "client: %s\nTry 'client --help'.\n", parsed.strError.c_str());
    return 2;
  }
  const client::ClientOptions& opts = *parsed.options;
  if (opts.bHelp) {
    std::fputs(client::ClientUsage().c_str(), stdout);
    return 0;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::WorldOptions worldOptions;
  worldOptions.folders = opts.folders;
  platform::World world(worldOptions);
  if (opts.audioOut) {
    auto wav = std::make_unique<platform::WavFileAudioBackend>(*opts.audioOut);
    if (!wav->IsOpen()) {
      std::fprintf(stderr, "client: the audio output file cannot be written: %s\n", opts.audioOut->c_str());
      return 2;
    }
    platform::AudioSystem::Of(world).SetBackend(std::move(wav));
  }
  world.GetTime().SetTargetFrameRate(opts.iFps);
  platform::SceneObject& root = client::SetUpRoot(world);
  root.AddComponent<StopOnSignal>();

  platform::FrameDriver driver(world);
  const std::int64_t limit = opts.frames.value_or(std::numeric_limits<std::int64_t>::max());
  const std::int64_t frames = driver.Run(limit, opts.eTimeMode);
  std::printf("client: %lld frames, %.3f s game time\n", static_cast<long long>(frames),
              world.GetTime().GameTime());
  return 0;
}
