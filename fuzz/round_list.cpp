// Fuzzes the match description reader: any input either reads or fails with a DescriptionError;
// a failed read leaves the history alone, and a description read twice yields nothing new.
#include <cstddef>
#include <cstdint>
#include <string>

#include "match_engine/intake/DefaultInterpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Tobra::DefaultInterpreter reader;
  bool read = false;
  try {
    reader.ParseData(text);
    read = true;
  } catch (const Tobra::DescriptionError&) {
    if (!reader.RoundDatas().empty()) __builtin_trap();
  }
  reader.GetControlData();
  if (read) {
    const size_t before = reader.RoundDatas().size();
    if (!reader.ParseData(text).empty() || reader.RoundDatas().size() != before) __builtin_trap();
  }
  try {
    Tobra::DefaultInterpreter::GenTeamData(text);
  } catch (const Tobra::DescriptionError&) {
  }
  return 0;
}
