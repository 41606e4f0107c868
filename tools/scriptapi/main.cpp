// scriptapi: prints the client's script-facing surface (every registered class with its methods
// and properties, static table with its functions and fields, enum with its values, delegate
// type, global function and native module), one entry per line, sorted by name. The listing is
// checked in as docs/script-api-registry.txt; a test fails when it and the registrations drift
// apart.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/LuaHelperDocs.h"
#include "app/script/ScriptApi.h"
#include "network/NetworkInstall.h"
#include "platform_api/script/ScriptVm.h"
#include "ui/InstallUiToolkit.h"

namespace {

constexpr const char* kUsage =
    "usage: scriptapi [--helpers] [--output FILE | --check FILE]\n"
    "  Prints the script API the client registers with its script VM.\n"
    "  --helpers      the reference of the helper table LuaHelper instead (parameter names,\n"
    "                 types from the binding, answers, answers on bad input), as Markdown; with\n"
    "                 --output or --check, the part of FILE between the lines\n"
    "                 \"<!-- LuaHelper operations: begin -->\" and \"<!-- LuaHelper operations: "
    "end -->\"\n"
    "  --output FILE  write the listing to FILE instead of standard output\n"
    "  --check FILE   exit 0 when FILE holds exactly the listing, 1 when it differs\n"
    "  --help         this text\n"
    "Exit codes: 0 success, 1 the checked file differs, 2 bad arguments, an unreadable file or\n"
    "a helper reference out of step with the binding.\n";

// Both markers include their line break, so they match only where "-->" is directly followed by a
// newline. Files are read in binary mode, so a marker line ending in a carriage return and newline
// is not found.
constexpr std::string_view kBegin = "<!-- LuaHelper operations: begin -->\n";
constexpr std::string_view kEnd = "<!-- LuaHelper operations: end -->\n";

// Sets up the services, the toolkit and a VM, then describes that VM last, when all the
// registration steps have run. The description is returned as a string and so outlives the local
// VM.
std::string Listing() {
  net::InstallNetworkServices();
  ui::InstallUiToolkit();
  platform::ScriptVm vm;
  vm.OpenNativeModules();
  net::AddNetworkScriptBinders();
  app::BindScriptApi(vm);
  vm.Start();
  return vm.DescribeApi();
}

// Cuts a parameter list at its commas and drops the spaces before each piece: "int, string" gives
// "int" and "string". Pieces that are empty or only spaces are skipped, so "()" counts as zero
// parameters instead of one unnamed one.
std::vector<std::string> SplitTypes(const std::string& text) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) {
    const std::size_t b = part.find_first_not_of(' ');
    if (b != std::string::npos) out.push_back(part.substr(b));
  }
  return out;
}

// The helper reference from the listing's "static LuaHelper" functions and the hand-kept names;
// throws when the two disagree on an operation or its parameter count.
std::string HelperReference(const std::string& listing) {
  // The types in parameter order, and the result type, which stays empty when the listing shows no
  // arrow.
  struct Signature {
    std::vector<std::string> args;
    std::string result;
  };
  std::map<std::string, Signature> bound;
  std::istringstream in(listing);
  std::string line;
  bool inHelper = false;
  while (std::getline(in, line)) {
    // A line without indentation starts a new entry. It switches collecting on for exactly "static
    // LuaHelper" and off for any other header, so functions of other tables are never picked up.
    if (line.rfind("  ", 0) != 0) {
      inHelper = line == "static LuaHelper";
      continue;
    }
    if (!inHelper || line.rfind("  function ", 0) != 0) continue;
    // For "  function Foo(int, string) -> bool" the prefix takes 11 characters and the parenthesis
    // is at 14, so the name is the 3 characters from 11, the arguments are "int, string" and the
    // result is "bool".
    const std::size_t open = line.find('('), close = line.find(')');
    Signature sig;
    sig.args = SplitTypes(line.substr(open + 1, close - open - 1));
    // Searching from the closing parenthesis keeps an arrow inside the parameter list from being
    // taken for the result.
    if (const std::size_t arrow = line.find(" -> ", close); arrow != std::string::npos)
      sig.result = line.substr(arrow + 4);
    bound[line.substr(11, open - 11)] = sig;
  }
  std::string out =
      "| operation | parameters | answers | on bad input |\n"
      "|---|---|---|---|\n";
  std::set<std::string> documented;
  // Rows follow the order of the documentation table, not the sorted order of the bound map.
  for (const app::HelperOperationDoc& doc : app::LuaHelperDocs()) {
    auto it = bound.find(doc.name);
    if (it == bound.end())
      throw std::runtime_error(std::string("LuaHelper.") + doc.name + " is documented, not bound");
    // This must hold before the rows are built: the loop below walks the documented names and uses
    // the same index into the bound types.
    if (it->second.args.size() != doc.params.size())
      throw std::runtime_error(std::string("LuaHelper.") + doc.name + " takes " +
                               std::to_string(it->second.args.size()) + " parameters, " +
                               std::to_string(doc.params.size()) + " are documented");
    documented.insert(doc.name);
    // Two forms of the same list: for parameters a and b, names becomes "a, b" for the call, while
    // params pairs each name with its bound type.
    std::string names, params;
    for (std::size_t i = 0; i < doc.params.size(); ++i) {
      names += (i ? ", " : "") + std::string(doc.params[i]);
      params += (i ? ", " : "") + std::string("`") + doc.params[i] + "` " + it->second.args[i];
    }
    // The type comes from the binding and the explanation from the documentation. The explanation
    // is a C string that must not be null; an empty one leaves the type alone in the cell.
    std::string answer = it->second.result.empty() ? "nothing" : it->second.result;
    if (*doc.result) answer += ": " + std::string(doc.result);
    out += "| `LuaHelper." + std::string(doc.name) + "(" + names + ")` | " +
           (params.empty() ? "none" : params) + " | " + answer + " | " + doc.badInput + " |\n";
  }
  // The loop above finds documented operations that are not bound; this one finds the reverse. The
  // map is sorted, so the first missing name alphabetically is reported.
  for (const auto& [name, sig] : bound) {
    if (!documented.count(name))
      throw std::runtime_error("LuaHelper." + name + " is bound but not documented");
  }
  return out;
}

// FILE with its helper section replaced by `section`; throws when FILE has no section markers.
std::string WithSection(const std::string& file, const std::string& section) {
  const std::size_t b = file.find(kBegin);
  // The end marker is searched from the begin marker onward, so one standing earlier doesn't
  // count. A missing begin marker passes its npos on, and one test covers both cases.
  const std::size_t e = b == std::string::npos ? b : file.find(kEnd, b);
  if (e == std::string::npos) throw std::runtime_error("the file has no LuaHelper section markers");
  // Both markers are kept, so the result can be processed again. The section has to end with a
  // newline, as the table rows do, to keep the end marker on its own line.
  return file.substr(0, b + kBegin.size()) + section + file.substr(e);
}

}  // namespace

namespace {

// Binary mode keeps the bytes as they are, which the exact comparison in main relies on. When the
// file can't be opened, pText is left untouched.
bool ReadWhole(const std::string& path, std::string* pText) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *pText = ss.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string check;
  bool bHelpers = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--helpers") {
      bHelpers = true;
      continue;
    }
    // A following argument that starts with "--" is not accepted as a file name, so "--check
    // --helpers" is rejected as a bad --check.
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
    if (bHelpers) listing = HelperReference(listing);
  } catch (const std::exception& e) {
    std::cerr << "scriptapi: "
              << (bHelpers ? "the helper reference: " : "registering the script API failed: ")
              << e.what() << "\n";
    return 2;
  }
  // At most one of the two is set here, so this is the file in use, or empty for standard output.
  const std::string target = check.empty() ? output : check;
  std::string wanted = listing;
  // The helper reference is only part of a file, so the target must already exist even for
  // --output, and the text around the markers is carried over.
  if (bHelpers && !target.empty()) {
    std::string file;
    if (!ReadWhole(target, &file)) {
      std::cerr << "scriptapi: cannot read " << target << "\n";
      return 2;
    }
    try {
      wanted = WithSection(file, listing);
    } catch (const std::exception& e) {
      std::cerr << "scriptapi: " << target << ": " << e.what() << "\n";
      return 2;
    }
  }
  if (!check.empty()) {
    std::string file;
    if (!ReadWhole(check, &file)) {
      std::cerr << "scriptapi: cannot read " << check << "\n";
      return 2;
    }
    // With --helpers, wanted is this file's own text with a fresh section, so only a difference
    // between the markers can count.
    if (file == wanted) return 0;
    std::cerr << "scriptapi: " << check << " differs from the registered script API\n";
    return 1;
  }
  if (!output.empty()) {
    // Opening the stream empties the file, so its old content has to be read and merged into
    // wanted before this.
    std::ofstream out(output, std::ios::binary);
    if (!(out << wanted)) {
      std::cerr << "scriptapi: cannot write " << output << "\n";
      return 2;
    }
    return 0;
  }
  std::cout << listing;
  return 0;
}
