// The bundled sample content as the engine's tests and benchmarks use it: files read whole, the
// authored stance library read once, the sample match descriptions, and a stadium that has
// computed a description. No test framework is needed, so the benchmarks include it too.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "match_engine/facade/Stadium.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra::test {

// The whole text of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file of the source tree, by its path from the repository root.
inline std::string SourceFile(const std::string& relative) {
  return ReadFile(std::string(CLIENT_SOURCE_DIR) + "/" + relative);
}

// The bundled stance library, read once.
inline std::shared_ptr<StanceCollection> AuthoredStances() {
  static const std::shared_ptr<StanceCollection> library = [] {
    auto sc = std::make_shared<StanceCollection>();
    sc->Deserialize(SourceFile("content/Localization/stancedata.json"));
    return sc;
  }();
  return library;
}

// The description of a bundled sample match ("league-match", "cup-shootout", "smoke").
inline std::string SampleMatch(const std::string& name) {
  return SourceFile("content/matches/" + name + ".json");
}

// A stadium of `mode` with the authored stances, given the description. In the multi-thread mode
// the description is only queued.
inline std::unique_ptr<Stadium> Compute(const std::string& description,
                                        CalculationMode mode = CalculationMode::SingleThread) {
  auto stadium = std::make_unique<Stadium>(mode);
  stadium->SetStanceData(AuthoredStances());
  stadium->SetMatchInfo(description);
  return stadium;
}

}  // namespace Tobra::test
