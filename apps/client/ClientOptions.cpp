/*
 * Turns the command-line arguments into ClientOptions with folders that exist, or into an error
 * message. ParseClientOptions first reads every argument, stopping at the first bad one, and only
 * then settles the folders, since their defaults depend on which ones were given. The data folder
 * comes first because the streaming folder may fall back to it. The persistent folder is the only
 * one created here; the other two must already exist. A successful result can also carry a notice
 * about which content will run.
 */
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
  // The whole text has to be the number: "12x" stops at the x, so r.ptr is not end and the result
  // is empty. Leading spaces, a "+" and values too large for long long are refused as well.
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

std::filesystem::path DefaultPersistentFolder() {
  // A variable that is set but empty counts as unset. Without either variable the folder is the
  // relative "persistent", below the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "club-client";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "club-client";
  }
  return "persistent";
}

constexpr const char* kDataFolder = "content";
constexpr const char* kDataMarker = "common.table";

// The marker file tells the client's content from an unrelated folder that is also called
// "content". With the error_code overload a missing or unreadable folder is simply a no, not an
// exception.
bool IsDataFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / kDataMarker, ec);
}

}  // namespace

std::filesystem::path FindDataFolder(const std::filesystem::path& executableDir) {
  // This match is returned as a relative path, so it holds only while the working folder stays the
  // same.
  if (IsDataFolder(kDataFolder)) return kDataFolder;
  if (executableDir.empty()) return {};
  std::error_code ec;
  // Symbolic links and ".." are resolved first because parent_path only cuts text: the parent of
  // "a/.." would be "a". If that fails, the path is used as given.
  std::filesystem::path dir = std::filesystem::weakly_canonical(executableDir, ec);
  if (ec) dir = executableDir;
  // Starts above the executable's folder. For /repo/build/bin it tries /repo/build/content,
  // /repo/content and /content, and the nearest match wins.
  for (dir = dir.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (IsDataFolder(dir / kDataFolder)) return dir / kDataFolder;
    // The root is its own parent, so the loop would never end without this.
    if (dir == dir.parent_path()) break;
  }
  return {};
}

// The start-up frame counts come from kFramesBeforeMain, but the limits and defaults are typed
// into the text, so a change to a range in ParseClientOptions has to be repeated here.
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
         "  --data DIR          the application's data folder (default: the folder content\n"
         "                      holding common.table in the working folder, else in the nearest\n"
         "                      folder above the executable's folder that holds one: for a build\n"
         "                      tree inside the repository, the repository's content)\n"
         "  --streaming DIR     the packaged files folder: the content archives (default: the\n"
         "                      build's packed content next to the executable, else the data\n"
         "                      folder). With --data DIR alone the build's packed archives run,\n"
         "                      not DIR's: pack DIR with tools/pack and pass the output here\n"
         "  --persistent DIR    the writable persistent-data folder, created when missing\n"
         "                      (default: $XDG_DATA_HOME/club-client or "
         "~/.local/share/club-client)\n"
         "  --audio-out FILE    mix everything that plays into FILE, a 16-bit stereo 44.1 kHz WAV\n"
         "                      (default: no sound leaves the client)\n"
         "  --screen WxH        the screen size in pixels, 1 to 16384 each (default 1080x2160)\n"
         "  --screen-out DIR    draw the screen and write it as DIR/frame-<N>.png every\n"
         "                      --screen-every frames and at the last frame (created when\n"
         "                      missing; default: nothing is drawn)\n"
         "  --screen-every K    frames between pictures for --screen-out, 1 or more (default 30)\n"
         "  --input FILE        replay the touch screen, the mouse and keys from FILE, one\n"
         "                      JSON object a line: \"frame\" (0 the first) and one of\n"
         "                      \"touch\" {id, phase, x, y} (phase: began, moved,\n"
         "                      stationary, ended, canceled), \"mouse\" {x, y, button,\n"
         "                      down}, \"key\" {name, down} (Escape, Return, ...),\n"
         "                      \"click\": an object path (a tap at its centre, up at the\n"
         "                      next frame), \"clickText\": the same on the first active\n"
         "                      control whose label shows that text\n"
         "  --network MODE      what the device reports about the network: auto (the machine's\n"
         "                      interfaces, the default), reachable or unreachable\n"
         "  -h, --help          show this help\n"
         "\n"
         "Start-up takes " +
         std::to_string(kFramesBeforeMain) + " frames before the scripts' Main runs (--frames " +
         std::to_string(kFramesBeforeMain - 1) +
         " runs no script).\n"
         "Exit status: 0 the run ended (its frames ran, or the application quit), 1 start-up did\n"
         "not reach the scripts' Main (the script VM did not start, the script archive cannot be\n"
         "read, Main is missing): the line \"client: start-up did not reach the scripts: REASON\"\n"
         "names the first error, 2 wrong arguments or folders, a malformed --input line or a\n"
         "click on an object missing at its frame (named by its line).\n";
}

ParseResult ParseClientOptions(const std::vector<std::string>& args,
                               const std::filesystem::path& packedContent,
                               const std::filesystem::path& executableDir) {
  ClientOptions o;
  std::optional<std::filesystem::path> data, streaming, persistent;
  // A failure carries no options and no notice, so callers can tell it by the empty first member.
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message), {}}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first "=", so "--data=a=b" gives the name "--data" and the value "a=b".
    // Single-dash arguments are not split.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A new option with a value must be added here as well as to the chain below: the branches
    // there read *value unchecked and rely on this test.
    const bool takesValue = name == "--frames" || name == "--fps" || name == "--data" ||
                            name == "--streaming" || name == "--persistent" ||
                            name == "--audio-out" || name == "--network" || name == "--screen" ||
                            name == "--screen-out" || name == "--screen-every" || name == "--input";
    if (takesValue && !value) {
      // "--frames --fps 30" lacks a value; a value that starts with "--" goes as --name=value.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        return fail("option " + name + " needs a value");
      }
      // Steps i past the value so that the loop does not read it as an option of its own.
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
      // "--frames -5" gets this far, since a single dash does not mark a missing value, and is
      // refused here. 0 is allowed.
      if (!n || *n < 0)
        return fail("--frames needs a whole number of frames (0 or more), not '" + *value + "'");
      o.frames = *n;
    } else if (name == "--fps") {
      const auto n = ParseInteger(*value);
      // The range test comes before the cast, so the long long always fits into an int.
      if (!n || *n < 1 || *n > 1000)
        return fail("--fps needs a frame rate from 1 to 1000, not '" + *value + "'");
      o.iFps = static_cast<int>(*n);
    } else if (name == "--screen") {
      // "1080x2160" splits at index 4 into 1080 and 2160. In "1x2x3" the second part is "2x3",
      // which ParseInteger refuses, and without an "x" both numbers stay empty.
      const std::size_t x = value->find('x');
      const auto w = x == std::string::npos ? std::nullopt : ParseInteger(value->substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : ParseInteger(value->substr(x + 1));
      if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
        return fail("--screen needs WIDTHxHEIGHT in pixels (1 to 16384), not '" + *value + "'");
      o.iScreenWidth = static_cast<int>(*w);
      o.iScreenHeight = static_cast<int>(*h);
    } else if (name == "--audio-out") {
      if (value->empty()) return fail("option --audio-out needs a file");
      o.audioOut = *value;
    } else if (name == "--screen-out") {
      // Catches "--screen-out=", where a value is present but empty and so passes the
      // missing-value test above.
      if (value->empty()) return fail("option --screen-out needs a folder");
      o.screenOut = *value;
    } else if (name == "--screen-every") {
      const auto n = ParseInteger(*value);
      if (!n || *n < 1 || *n > 1000000)
        return fail("--screen-every needs a whole number of frames (1 or more), not '" + *value +
                    "'");
      o.iScreenEvery = static_cast<int>(*n);
    } else if (name == "--input") {
      if (value->empty()) return fail("option --input needs a file");
      o.input = *value;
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
      // The three folders stay optional until the loop ends, so that the code below can tell a
      // given folder from a default. A repeated option replaces the earlier value.
      if (value->empty()) return fail("option " + name + " needs a folder");
      (name == "--data" ? data : name == "--streaming" ? streaming : persistent) = *value;
    } else {
      return fail("unknown option '" + args[i] + "'");
    }
  }
  // Help returns before the folder checks, so it works without any content and creates no folder.
  // A bad argument anywhere on the line is still reported instead.
  if (o.bHelp) return {o, {}, {}};

  if (data) {
    // A folder given by hand is not searched for the marker file; it only has to be a directory,
    // which is tested below.
    o.folders.data = *data;
  } else {
    o.folders.data = FindDataFolder(executableDir);
    if (o.folders.data.empty()) {
      return fail(std::string("data folder not found: no folder ") + kDataFolder + " holding " +
                  kDataMarker + " in the working folder or above the executable's folder; " +
                  "give one with --data DIR");
    }
  }
  std::error_code probe;
  // An empty path or a missing folder means there is no packed content, which is not an error.
  const bool bPacked =
      !packedContent.empty() && std::filesystem::is_directory(packedContent, probe);
  // An explicit --streaming wins, then the packed content, then the data folder, which must be
  // settled by now.
  o.folders.streaming = streaming.value_or(bPacked ? packedContent : o.folders.data);
  std::string notice;
  // Only this combination can surprise: the user named a data folder, yet the archives of the
  // build are the ones that run.
  if (data && !streaming && bPacked) {
    notice = "using the build's packed content " + packedContent.string() + "; pack " +
             data->string() + " with tools/pack and pass --streaming to run its own";
  }
  o.folders.persistent = persistent.value_or(DefaultPersistentFolder());
  std::error_code ec;
  if (!std::filesystem::is_directory(o.folders.data, ec)) {
    return fail("data folder not found: " + o.folders.data.string());
  }
  if (!std::filesystem::is_directory(o.folders.streaming, ec)) {
    return fail("streaming folder not found: " + o.folders.streaming.string());
  }
  // The outcome of the creation is not read from ec; the directory test that follows decides, and
  // it also accepts a folder that already existed.
  std::filesystem::create_directories(o.folders.persistent, ec);
  if (!std::filesystem::is_directory(o.folders.persistent, ec)) {
    return fail("persistent folder cannot be created: " + o.folders.persistent.string());
  }
  return {o, {}, notice};
}

}  // namespace client
