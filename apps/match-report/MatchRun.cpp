/*
 * Carries out a match report step by step on one Stadium, which holds the state the steps share.
 * The stance library is found, loaded and checked first, as ComputeMatch needs it in the stadium.
 * ComputeMatch then fills the timeline, WriteTimeline may sample it, and BuildReport comes last
 * because it skips the match to its end. Input problems found here leave as ReportError, with a
 * message ready to print.
 */
#include "apps/match-report/MatchRun.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/JsonWriter.h"
#include "match_engine/facade/SilentModels.h"
#include "match_engine/intake/MultiThreadDataManager.h"
#include "match_engine/stance/StanceValidation.h"
#include "match_engine/timeline/Match.h"
#include "match_engine/timeline/Team.h"

namespace matchreport {
namespace {

namespace fs = std::filesystem;

const fs::path kStanceResource = fs::path("content") / "Localization" / "stancedata.json";

constexpr const char* kFactoryName = "HeadlessFactory";

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  // Plain text passes unchanged. Otherwise the field is wrapped in quotes and each quote inside is
  // doubled: a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void WriteRow(std::ostream& out, const std::string& time, const std::string& entity,
              const Tobra::CVector3& p) {
  out << time << ',' << entity << ',' << Tobra::FloatText(p.X()) << ',' << Tobra::FloatText(p.Y())
      << ',' << Tobra::FloatText(p.Z()) << '\n';
}

// The real-seconds step that takes the playback from `time` to at least `target` timeline
// seconds, computed as the match advances (time += deltaTime * TIME_SCALE in single precision),
// so every sample lands on its grid time and not a rounding error before it.
float DeltaTo(float time, float target) {
  // The plain division may land just short of the target after rounding. Each pass repeats the
  // engine's arithmetic and, if the result is still short, moves delta up to the next float; eight
  // passes bound the loop.
  float delta = (target - time) / Tobra::FieldConfig::TIME_SCALE;
  for (int i = 0; i < 8; ++i) {
    const float step = delta * Tobra::FieldConfig::TIME_SCALE;
    const float reached = time + step;
    if (reached >= target) break;
    delta = std::nextafter(delta, std::numeric_limits<float>::infinity());
  }
  return delta;
}

// Both arguments must already be JSON, since they are pasted in unquoted: [1] and [2] give
// {"home":[1],"away":[2]}.
std::string TeamObject(const std::string& home, const std::string& away) {
  return "{\"home\":" + home + ",\"away\":" + away + "}";
}

}  // namespace

fs::path FindStanceLibrary(const fs::path& executable) {
  std::error_code ec;
  if (fs::is_regular_file(kStanceResource, ec)) return kStanceResource;
  // Resolves links, so the search climbs from the real location of the executable; if that fails,
  // the path is used as given.
  fs::path dir = fs::weakly_canonical(executable, ec);
  if (ec) dir = executable;
  dir = dir.parent_path();
  while (!dir.empty()) {
    const fs::path candidate = dir / kStanceResource;
    if (fs::is_regular_file(candidate, ec)) return candidate;
    // The parent of the root folder is the root itself, so without this test an absolute path
    // would loop forever. A relative path ends by becoming empty.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  throw ReportError("cannot find the stance library " + kStanceResource.string() +
                    " in the current folder or above the executable's folder; give one with "
                    "--stances FILE");
}

std::string ReadTextFile(const fs::path& file, const std::string& what) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // Existence and kind are tested before opening, so that a missing file and a folder each get
  // their own message.
  if (!fs::exists(status)) {
    throw ReportError("cannot read the " + what + " " + file.string() + ": no such file");
  }
  if (!fs::is_regular_file(status)) {
    throw ReportError("cannot read the " + what + " " + file.string() + ": not a file");
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Catches a file that exists but could not be opened, for example for lack of permission. An
  // empty file is no error and gives an empty string.
  if (!in && !in.eof()) {
    throw ReportError("cannot read the " + what + " " + file.string());
  }
  return text;
}

std::shared_ptr<Tobra::StanceCollection> LoadStanceLibrary(const fs::path& file) {
  const std::string text = ReadTextFile(file, "stance library");
  auto library = std::make_shared<Tobra::StanceCollection>();
  try {
    library->Deserialize(text);
  } catch (const std::exception& e) {
    // Parser errors do not know the file, so its name is added here.
    throw ReportError("the stance library " + file.string() + " cannot be read: " + e.what());
  }
  const std::vector<std::string> problems = Tobra::ValidateStanceLibrary(*library);
  if (!problems.empty()) {
    // Quotes the first problem and counts the others: three problems end in "(and 2 more
    // problems)".
    std::string message =
        "the stance library " + file.string() + " cannot serve a match: " + problems.front();
    if (problems.size() > 1) {
      message += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    }
    throw ReportError(message);
  }
  return library;
}

float ComputeMatch(Tobra::Stadium& stadium, const std::string& description) {
  const auto start = std::chrono::steady_clock::now();
  try {
    stadium.SetMatchInfo(description);
    // The multi-thread mode only queues the description: wait for its worker threads, and raise
    // what they met here.
    if (auto* intake =
            dynamic_cast<Tobra::MultiThreadDataManager*>(stadium.GetMatch().DataManager())) {
      // The wait comes first, since an error a worker meets later would be missed. In
      // single-thread mode the cast gives null and both calls are skipped.
      intake->WaitIdle();
      intake->RaiseWorkerError();
    }
  } catch (const std::exception& e) {
    throw ReportError(std::string("the engine rejected the description: ") + e.what());
  }
  // Taken after the wait, so the time covers the worker threads too.
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  // A description can be accepted and still lack its final round; the number of rounds read helps
  // to tell a cut-off file from an empty one.
  if (!stadium.MatchCalculationCompleted()) {
    Tobra::IDataManager* intake = stadium.GetMatch().DataManager();
    const int rounds = intake != nullptr ? intake->RoundDataCount() : 0;
    throw ReportError(
        "the description does not reach the end of the match: no round marked as "
        "the last one (\"e\": 1) was computed (" +
        std::to_string(rounds) + " rounds read)");
  }
  return static_cast<float>(elapsed.count());
}

void WriteTimeline(Tobra::Stadium& stadium, std::ostream& out) {
  Tobra::Match& match = stadium.GetMatch();
  // The factory is added under its name once, and a second call on the same stadium finds it
  // again.
  if (match.entityFactories.find(kFactoryName) == match.entityFactories.end()) {
    stadium.AddEntityFactory(kFactoryName, std::make_shared<Tobra::SilentEntityFactory<>>());
  }
  stadium.SetEntityFactory(kFactoryName);
  stadium.Start();

  out << "time,entity,x,y,z\n";
  for (long k = 0; match.time < match.MaxValidTime(); ++k) {
    // Step evaluates the entities at the playback time it starts from.
    const std::string time =
        Tobra::FloatText(static_cast<float>(k) * Tobra::FieldConfig::AI_STEP_TIME);
    // Grid times are multiplied out from k and not summed up, so rounding errors do not pile up.
    // With the 0.2 second step, k = 3 labels the rows 0.6 and plays on toward 0.8.
    const float next = static_cast<float>(k + 1) * Tobra::FieldConfig::AI_STEP_TIME;
    // Measured from the actual match time, so a slight overshoot in one step shortens the next.
    stadium.Step(DeltaTo(match.time, next));
    stadium.Update();
    for (const auto& [team, prefix] :
         {std::pair{match.Home(), "home:"}, std::pair{match.Away(), "away:"}}) {
      for (const Tobra::Player* p : team->Players()) {
        if (!p->CurrentCommand()) continue;  // not placed yet
        WriteRow(out, time, CsvField(prefix + p->GetPlayerData().playerID), p->Position());
      }
    }
    if (const Tobra::Ball* ball = match.GetBall(); ball != nullptr && ball->CurrentCommand()) {
      WriteRow(out, time, "ball", ball->Position());
    }
  }
  stadium.Stop();
}

std::string BuildReport(Tobra::Stadium& stadium, float computeMs) {
  // Must precede the getters below, so that they report the final state and not the point where
  // playback stopped.
  stadium.Skip();
  // A missing list becomes an empty array, which keeps the report valid JSON.
  const std::string events = stadium.GetEvents().value_or("[]");
  const std::string texts = stadium.GetText().value_or("[]");
  std::string report = "{\"events\":" + events;
  report += ",\n\"texts\":" + texts;
  report += ",\n\"statistics\":" + stadium.Statistics();
  report += ",\n\"playerStatistics\":" + stadium.PlayerStatistics();
  report += ",\n\"formations\":" + TeamObject(stadium.Formation(1), stadium.Formation(2));
  report += ",\n\"tactics\":" + TeamObject(stadium.Tactics(1), stadium.Tactics(2));
  report += ",\n\"duties\":" + TeamObject(stadium.Duties(1), stadium.Duties(2));
  report += ",\n\"penaltyScore\":" + stadium.GetPenaltyScore();
  // Team 1 is home and team 2 away, here as in the objects above.
  report += ",\n\"score\":[" + std::to_string(stadium.GetScore(1)) + "," +
            std::to_string(stadium.GetScore(2)) + "]";
  report += ",\n\"computeMs\":" + Tobra::FloatText(computeMs) + "}\n";
  return report;
}

}  // namespace matchreport
