// pack: builds the asset archives and the dependency manifest of a resource folder tree.
#include <iostream>
#include <string>

#include "app/assets/ArchivePacker.h"
#include "app/config/AppConst.h"

namespace {

const char kUsage[] =
    "usage: pack SOURCE_DIR OUT_DIR [--key KEY] [--plain]\n"
    "\n"
    "Builds the asset archives of the resource folder tree SOURCE_DIR into OUT_DIR, named as the\n"
    "client looks them up, with the dependency manifest \"AssetManifest\".\n"
    "\n"
    "  - every folder's files make one archive named after the folder, lower-cased, with the\n"
    "    suffix \".ab\" (UI/Login/Wnd.json goes into ui/login.ab); a file directly in SOURCE_DIR\n"
    "    makes an archive of its own;\n"
    "  - a file \".archive\" in a folder changes that: \"tree\" packs the folder and everything\n"
    "    below it into one archive (Lua -> lua.ab), \"each\" makes one archive per file\n"
    "    (Scenes/Ground.json -> scenes/ground.ab), \"folder\" is the default;\n"
    "  - files and folders beginning with \".\" are left out;\n"
    "  - {\"$asset\": \"Path/Name\"} in a JSON file makes its archive depend on the archive that\n"
    "    holds Path/Name;\n"
    "  - archives whose name contains an enciphered kind (\"lua\") are enciphered with XXTEA\n"
    "    under the archive key.\n"
    "\n"
    "  --key KEY   encipher with KEY instead of the archive key setting\n"
    "  --plain     encipher nothing (for DEV and QA builds, which read every archive plain)\n"
    "  --help      show this text\n"
    "\n"
    "Existing files in OUT_DIR are replaced, others are left alone. Exit status: 0 done, 1 the\n"
    "tree could not be packed, 2 wrong arguments.\n";

// Sends the message and the whole usage text to standard error and returns 2, so a caller can end
// main with a single return statement. Standard output stays free for the text asked for with
// --help.
int Usage(const std::string& message) {
  std::cerr << "pack: " << message << "\n\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::PackOptions options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--plain") {
      options.bPlain = true;
    } else if (arg == "--key") {
      // The check comes before the increment, because the element after the last argument is a
      // null pointer and can't become a string. Whatever follows is taken as the key, even when it
      // looks like an option: "--key --plain" sets the key to "--plain" and leaves bPlain alone.
      if (i + 1 >= argc) return Usage("--key needs a value");
      options.strKey = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      // Only two dashes mark an option at this point, so an argument like "-v" goes on to be
      // counted as a directory.
      return Usage("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  // Counting after the loop lets options stand anywhere: "src --plain out" still leaves exactly
  // src and out, in that order.
  if (positional.size() != 2) return Usage("SOURCE_DIR and OUT_DIR are needed");
  options.strSourceDir = positional[0];
  options.strOutDir = positional[1];

  app::PackReport report;
  std::string error;
  const bool ok = app::ArchivePacker::Pack(options, &report, &error);
  // Printed before the result is looked at, so a failed run also shows the warnings collected up
  // to then.
  for (const std::string& w : report.kWarnings) std::cerr << "pack: warning: " << w << "\n";
  if (!ok) {
    std::cerr << "pack: " << error << "\n";
    return 1;
  }
  std::cout << "packed " << report.kArchives.size() << " archives into " << options.strOutDir
            << " (" << report.kEnciphered.size() << " enciphered)\n";
  return 0;
}
