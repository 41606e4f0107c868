// The match report tool's work, as a host without a view drives the engine: load the stance
// library, hand the description over, optionally play the timeline back and sample it, skip to
// the end and read the final state out. Every failure is a ReportError carrying the message the
// tool prints.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "match_engine/facade/Stadium.h"
#include "match_engine/stance/StanceCollection.h"

namespace matchreport {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bundled library content/Localization/stancedata.json: in the current folder, else in the
// nearest folder above `executable`'s folder that holds it. Throws when neither has it.
std::filesystem::path FindStanceLibrary(const std::filesystem::path& executable);

// Reads, parses and validates a stance library file.
std::shared_ptr<Tobra::StanceCollection> LoadStanceLibrary(const std::filesystem::path& file);

// The whole text of a file.
std::string ReadTextFile(const std::filesystem::path& file, const std::string& what);

// Hands the description to the stadium (which must hold its stance library) and returns the
// wall-clock milliseconds the computation took; in the multi-thread mode it waits for the worker
// threads. Fails when the engine rejects the description or no round marked as the last one was
// computed.
float ComputeMatch(Tobra::Stadium& stadium, const std::string& description);

// Plays the computed timeline back from the start and writes, for every 0.2 timeline seconds,
// the positions of the players on the pitch and of the ball as CSV (time,entity,x,y,z). Selects
// a headless view factory on the stadium; the playback ends at the end of the timeline.
void WriteTimeline(Tobra::Stadium& stadium, std::ostream& out);

// Skips to the end of the computed match and builds the report object, one member per line.
std::string BuildReport(Tobra::Stadium& stadium, float computeMs);

}  // namespace matchreport
