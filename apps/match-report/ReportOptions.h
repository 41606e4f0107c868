// Command line of the match report tool.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace matchreport {

struct ReportOptions {
  std::string description;              // the match description file
  std::optional<std::string> stances;   // none: look the bundled library up
  std::optional<std::string> timeline;  // CSV file for the playback positions
  bool bThreads = false;                // compute in the engine's multi-thread mode
  bool bHelp = false;
};

struct ParseResult {
  std::optional<ReportOptions> options;
  std::string strError;  // set when options is empty
};

ParseResult ParseReportOptions(const std::vector<std::string>& args);
std::string ReportUsage();

}  // namespace matchreport
