// scriptapi: prints the client's script-facing surface (every registered class with its methods
// and properties, static table with its functions and fields, enum with its values, delegate
// type, global function and native module), one entry per line, sorted by name. The listing is
// checked in as docs/script-api-registry.txt; a test fails when it and the registrations drift
// apart.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace {

constexpr const char* kUsage =
    "usage: scriptapi [--output FILE | --check FILE]\n"
    "  Prints the script API the client registers with its script VM.\n"
    "  --output FILE  write the listing to FILE instead of standard output\n"
    "  --check FILE   exit 0 when FILE holds exactly the listing, 1 when it differs\n"
    "  --help         this text\n"
    "Exit codes: 0 success, 1 the checked file differs, 2 bad arguments or an unreadable file.\n";

std::string Listing() {
  platform::ScriptVm vm;
  vm.OpenNativeModules();
  app::BindScriptApi(vm);
  vm.Start();
  return vm.DescribeApi();
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string check;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((arg == "--output" || arg == "--check") && i + 1 < argc &&
        std::string(argv[i + 1]).rfind("--", 0) != 0) {
      (arg == "--output" ? output : check) = argv[++i];
      continue;
    }
    std::cerr << "scriptapi: bad argument '" << arg << "'\n" << kUsage;
    return 2;
  }
  if (!output.empty() && !check.empty()) {
    std::cerr << "scriptapi: --output and --check exclude each other\n";
    return 2;
  }
  std::string listing;
  try {
    listing = Listing();
  } catch (const std::exception& e) {
    std::cerr << "scriptapi: registering the script API failed: " << e.what() << "\n";
    return 2;
  }
  if (!check.empty()) {
    std::ifstream in(check, std::ios::binary);
    if (!in) {
      std::cerr << "scriptapi: cannot read " << check << "\n";
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (ss.str() == listing) return 0;
    std::cerr << "scriptapi: " << check << " differs from the registered script API\n";
    return 1;
  }
  if (!output.empty()) {
    std::ofstream out(output, std::ios::binary);
    if (!(out << listing)) {
      std::cerr << "scriptapi: cannot write " << output << "\n";
      return 2;
    }
    return 0;
  }
  std::cout << listing;
  return 0;
}
