/*
 * Turns the argument list into ReportOptions, or into an error message with the options left
 * empty. The parser makes one pass from left to right and stops at the first mistake; whether a
 * description was given is checked only after the pass. It opens no files, so a wrong path shows
 * up later, when the tool uses it.
 */
#include "apps/match-report/ReportOptions.h"

namespace matchreport {

// The exit statuses listed at the end are the values main returns, so the two have to change
// together.
std::string ReportUsage() {
  return "Usage: match-report DESCRIPTION.json [--stances FILE] [--timeline FILE] [--threads]\n"
         "Computes a match from its description (the server's round list), skips to its end and\n"
         "prints one JSON object: \"events\", \"texts\" (commentary), \"statistics\",\n"
         "\"playerStatistics\", \"formations\" {\"home\",\"away\"}, \"tactics\" and \"duties\" "
         "(each\n"
         "{\"home\",\"away\"}), \"penaltyScore\", \"score\" [home, away] and \"computeMs\" (the\n"
         "wall-clock milliseconds the computation took; every other value is the same on every "
         "run).\n"
         "\n"
         "  --stances FILE    the stance library (default: content/Localization/stancedata.json\n"
         "                    in the current folder, else in the nearest folder above the\n"
         "                    executable's folder that holds it, which for a build tree inside\n"
         "                    the repository is the repository root)\n"
         "  --timeline FILE   also write the playback positions of the players on the pitch and\n"
         "                    of the ball every 0.2 timeline seconds as CSV with the columns\n"
         "                    time,entity,x,y,z: time in timeline seconds, entity home:ID,\n"
         "                    away:ID or ball, pitch metres in the engine's frame (the home team\n"
         "                    attacks toward x = 110 in both halves), z the height\n"
         "  --threads         compute in the engine's multi-thread mode: a parser thread reads\n"
         "                    the description and a calculation thread computes its rounds;\n"
         "                    the report is the same as without it, only \"computeMs\" differs\n"
         "  -h, --help        show this help\n"
         "\n"
         "Exit status: 0 report printed, 1 a file cannot be read or written, the stance library\n"
         "is unusable, or the engine rejects the description or does not reach its last round,\n"
         "2 wrong arguments.\n";
}

ParseResult ParseReportOptions(const std::vector<std::string>& args) {
  ReportOptions o;
  std::optional<std::string> description;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only long options are split, at the first equals sign: --stances=a=b gives the value a=b,
    // while a description named x=y.json stays whole.
    if (name.rfind("--", 0) == 0) {
      if (const auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    if (name == "-h" || name == "--help" || name == "--threads") {
      if (value) return fail("option " + name + " takes no value");
      (name == "--threads" ? o.bThreads : o.bHelp) = true;
    } else if (name == "--stances" || name == "--timeline") {
      if (!value) {
        if (i + 1 >= args.size()) return fail("option " + name + " needs a file");
        // Takes the next argument whatever it looks like and steps over it, so "--stances
        // --threads" reads --threads as the file name.
        value = args[++i];
      }
      // Reached by "--stances=" as well as by an empty separate argument.
      if (value->empty()) return fail("option " + name + " needs a file");
      (name == "--stances" ? o.stances : o.timeline) = *value;
    } else if (name.size() > 1 && name[0] == '-') {
      // Quotes the argument as typed, including any "=value" part cut off above. A lone "-" does
      // not come here and counts as a description.
      return fail("unknown option '" + args[i] + "'");
    } else if (description) {
      return fail("one match description at a time: '" + *description + "' and '" + args[i] + "'");
    } else {
      description = args[i];
    }
  }
  // Help needs no description, so it is tested first. A mistake elsewhere in the arguments still
  // wins, because the loop has already returned.
  if (o.bHelp) return {o, {}};
  if (!description) return fail("a match description file is needed");
  o.description = *description;
  return {o, {}};
}

}  // namespace matchreport
