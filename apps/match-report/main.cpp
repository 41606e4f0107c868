// match-report: computes a match description with the engine, as a host without a view does,
// and prints the final state as one JSON object; optionally writes the playback positions as CSV.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/match-report/MatchRun.h"
#include "apps/match-report/ReportOptions.h"

namespace {

// The running executable, for finding the bundled stance library next to the tree it was built in.
std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(argv0) : self;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "match-report: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const matchreport::ParseResult parsed = matchreport::ParseReportOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "match-report: %s\nTry 'match-report --help'.\n", parsed.strError.c_str());
    return 2;
  }
  const matchreport::ReportOptions& opts = *parsed.options;
  if (opts.bHelp) {
    std::fputs(matchreport::ReportUsage().c_str(), stdout);
    return 0;
  }

  try {
    const std::filesystem::path stanceFile =
        opts.stances ? std::filesystem::path(*opts.stances)
                     : matchreport::FindStanceLibrary(ExecutablePath(argv[0]));
    auto library = matchreport::LoadStanceLibrary(stanceFile);
    const std::string description =
        matchreport::ReadTextFile(opts.description, "match description");

    // Opened before the computation, so a wrong path fails at once.
    std::ofstream timeline;
    if (opts.timeline) {
      timeline.open(*opts.timeline, std::ios::binary | std::ios::trunc);
      if (!timeline) return Fail("cannot write the timeline " + *opts.timeline);
    }

    Tobra::Stadium stadium(opts.bThreads ? Tobra::CalculationMode::MultiThread
                                         : Tobra::CalculationMode::SingleThread);
    stadium.SetStanceData(library);
    const float computeMs = matchreport::ComputeMatch(stadium, description);

    if (opts.timeline) {
      matchreport::WriteTimeline(stadium, timeline);
      timeline.close();
      if (!timeline) return Fail("cannot write the timeline " + *opts.timeline);
    }

    const std::string report = matchreport::BuildReport(stadium, computeMs);
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (std::fflush(stdout) != 0) return Fail("cannot write the report");
    return 0;
  } catch (const matchreport::ReportError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(std::string("the match cannot be played back: ") + e.what());
  }
}
