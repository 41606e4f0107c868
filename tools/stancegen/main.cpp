// stancegen: writes the stance library resource ("Localization/stancedata") from the authored
// team shapes, or checks that a file holds exactly what it would write.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "match_engine/stance/StanceCollection.h"
#include "tools/stancegen/StanceLayout.h"

namespace {

const char kUsage[] =
    "usage: stancegen [--output FILE]\n"
    "       stancegen --check FILE\n"
    "\n"
    "Builds the stance library resource (the team shapes of every phase the match engine looks\n"
    "up) and writes it as compact JSON, to FILE or to standard output.\n"
    "\n"
    "  --output FILE  write the resource to FILE (created or replaced)\n"
    "  --check FILE   compare FILE with what would be written; exit 0 when identical, 1 when not\n"
    "  --help         show this text\n"
    "\n"
    "The bundled resource is content/Localization/stancedata.json.\n";

// Returns 2 for every kind of failure, which keeps 1 free to mean that a checked file differs.
int Fail(const std::string& message) {
  std::cerr << "stancegen: " << message << "\n";
  return 2;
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
    // An option at the very end has no value and drops through to the error below, which names the
    // option itself as unexpected.
    if ((arg == "--output" || arg == "--check") && i + 1 < argc) {
      (arg == "--output" ? output : check) = argv[++i];
      continue;
    }
    std::cerr << kUsage;
    return Fail("unexpected argument \"" + arg + "\"");
  }
  if (!output.empty() && !check.empty()) return Fail("--output and --check exclude each other");

  Tobra::StanceCollection library;
  // Both modes build and check the library first, so a rule broken in the authored shapes stops
  // the run before any file is opened.
  stancegen::BuildLibrary(library);
  const auto problems = stancegen::CheckAuthoringRules(library);
  if (!problems.empty()) {
    // All the problems are listed, not just the first, so they can be corrected in one go.
    for (const auto& p : problems) std::cerr << "stancegen: " << p << "\n";
    return Fail("the authored stances break the rules above; nothing written");
  }
  const std::string text = library.Serialize();

  if (!check.empty()) {
    // Binary mode matters on both the reading and the writing side, since the comparison is byte
    // for byte.
    std::ifstream in(check, std::ios::binary);
    if (!in) return Fail("cannot read " + check);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string existing((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (existing != text) {
      std::cerr << "stancegen: " << check << " differs from the generated resource\n";
      return 1;
    }
    return 0;
  }
  if (output.empty()) {
    std::cout << text;
    return std::cout.good() ? 0 : Fail("cannot write to standard output");
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + output);
  out << text;
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // late, for example on a full disk.
  out.close();
  if (!out) return Fail("cannot write " + output);
  return 0;
}
