#include "apps/client/ClientOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace client {
namespace {

std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

std::filesystem::path DefaultPersistentFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "club-client";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "club-client";
  }
  return "persistent";
}

}  // namespace

std::string ClientUsage() {
  return "Usage: client [options]\n"
         "Runs the client headless: the first scene with the main component, which starts the\n"
         "managers and the scripts of the content, then the frame loop.\n"
         "\n"
         "  --frames N          run N frames, then stop (default: until the application quits)\n"
         "  --fps N             target frame rate, 1 to 1000, until the main component sets the\n"
         "                      client's own (30) on its first frame (default 30)\n"
         "  --real-time         measure frame time on the clock and hold the frame rate\n"
         "                      (default: simulated time, every frame exactly 1/fps seconds)\n"
         "  --data DIR          the application's data folder (default: content)\n"
         "  --streaming DIR     the packaged files folder: the content archives (default: the\n"
         "                      build's packed content next to the executable, else the data "
         "folder)\n"
         "  --persistent DIR    the writable persistent-data folder, created when missing\n"
         "                      (default: $XDG_DATA_HOME/club-client or "
         "~/.local/share/club-client)\n"
         "  --audio-out FILE    mix everything that plays into FILE, a 16-bit stereo 44.1 kHz WAV\n"
         "                      (default: no sound leaves the client)\n"
         "  --network MODE      what the device reports about the network: auto (the machine's\n"
         "                      interfaces, the default), reachable or unreachable\n"
         "  -h, --help          show this help\n";
}

ParseResult ParseClientOptions(const std::vector<std::string>& args,
                               const std::filesystem::path& packedContent) {
  ClientOptions o;
  std::optional<std::filesystem::path> data, streaming, persistent;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const bool takesValue = name == "--frames" || name == "--fps" || name == "--data" ||
                            name == "--streaming" || name == "--persistent" ||
                            name == "--audio-out" || name == "--network";
    if (takesValue && !value) {
      // "--frames --fps 30" lacks a value; a value that starts with "--" goes as --name=value.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        return fail("option " + name + " needs a value");
      }
      value = args[++i];
    } else if (!takesValue && value) {
      return fail("option " + name + " takes no value");
    }

    if (name == "-h" || name == "--help") {
      o.bHelp = true;
    } else if (name == "--real-time") {
      o.eTimeMode = platform::TimeMode::Real;
    } else if (name == "--frames") {
      const auto n = ParseInteger(*value);
      if (!n || *n < 0)
        return fail("--frames needs a whole number of frames (0 or more), not '" + *value + "'");
      o.frames = *n;
    } else if (name == "--fps") {
      const auto n = ParseInteger(*value);
      if (!n || *n < 1 || *n > 1000)
        return fail("--fps needs a frame rate from 1 to 1000, not '" + *value + "'");
      o.iFps = static_cast<int>(*n);
    } else if (name == "--audio-out") {
      if (value->empty()) return fail("option --audio-out needs a file");
      o.audioOut = *value;
    } else if (name == "--network") {
      if (*value == "auto") {
        o.eNetwork = NetworkMode::Auto;
      } else if (*value == "reachable") {
        o.eNetwork = NetworkMode::Reachable;
      } else if (*value == "unreachable") {
        o.eNetwork = NetworkMode::Unreachable;
      } else {
        return fail("--network needs auto, reachable or unreachable, not '" + *value + "'");
      }
    } else if (name == "--data" || name == "--streaming" || name == "--persistent") {
      if (value->empty()) return fail("option " + name + " needs a folder");
      (name == "--data" ? data : name == "--streaming" ? streaming : persistent) = *value;
    } else {
      return fail("unknown option '" + args[i] + "'");
    }
  }
  if (o.bHelp) return {o, {}};

  o.folders.data = data.value_or("content");
  std::error_code probe;
  const bool bPacked =
      !packedContent.empty() && std::filesystem::is_directory(packedContent, probe);
  o.folders.streaming = streaming.value_or(bPacked ? packedContent : o.folders.data);
  o.folders.persistent = persistent.value_or(DefaultPersistentFolder());
  std::error_code ec;
  if (!std::filesystem::is_directory(o.folders.data, ec)) {
    return fail("data folder not found: " + o.folders.data.string());
  }
  if (!std::filesystem::is_directory(o.folders.streaming, ec)) {
    return fail("streaming folder not found: " + o.folders.streaming.string());
  }
  std::filesystem::create_directories(o.folders.persistent, ec);
  if (!std::filesystem::is_directory(o.folders.persistent, ec)) {
    return fail("persistent folder cannot be created: " + o.folders.persistent.string());
  }
  return {o, {}};
}

}  // namespace client
