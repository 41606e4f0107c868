// Match descriptions and read-backs for the choreography tests: a 4-4-2 line-up on both sides
// (home ids H1.., away A1..), open-play rounds built from key pairs, and the events of a computed
// match as (type, team, players) records. The stance library and computing come from
// sample_match.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match_engine/events/Event.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Match.h"
#include "tests/match_engine/sample_match.h"

namespace Tobra::test {

using Json = nlohmann::ordered_json;

inline Json PlayerJson(int n, const std::string& id, int ps) {
  return Json{{"n", n}, {"id", id}, {"ps", ps}, {"c", 0}, {"h", 0}, {"st", 0}};
}

inline const std::vector<int>& Slots() {
  static const std::vector<int> slots = {2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};
  return slots;
}

inline Json TeamJson(const std::string& prefix) {
  Json of = Json::array();
  for (std::size_t i = 0; i < Slots().size(); ++i) {
    of.push_back(PlayerJson(static_cast<int>(i) + 1, prefix + std::to_string(i + 1), Slots()[i]));
  }
  Json ta = Json::array();
  for (int v : {3, 3, 0, 0, 3, 2, 2, 3, 1, 3, 0}) ta.push_back(Json::array({v}));
  return Json{{"of", of},
              {"sb", Json::array({PlayerJson(12, prefix + "12", 60)})},
              {"ta", ta},
              {"sc", Json::array({3, 3})}};
}

// Id of the player in `slot` of the line-up: H<n> / A<n>.
inline std::string IdAt(const std::string& prefix, int slot) {
  for (std::size_t i = 0; i < Slots().size(); ++i) {
    if (Slots()[i] == slot) return prefix + std::to_string(i + 1);
  }
  return "";
}

inline Json RoundZero(int seed = 11156462, float roundTime = 15) {
  return Json{{"ri", 0},
              {"ct", -1},
              {"mc", {{"mp", 0}, {"rt", roundTime}, {"rd", 300.0}, {"rs", seed}}},
              {"h", TeamJson("H")},
              {"a", TeamJson("A")}};
}

inline Json Stats() {
  Json s = Json::array();
  for (int i = 0; i < 15; ++i) s.push_back(i == 0 ? 0.5 : (i == 4 ? 1 : 0));
  return s;
}

// An open-play round: the attacking side `t`, finish "fw", key pairs in server order.
inline Json OpenPlay(int index, int t, int fw, const std::vector<std::array<int, 2>>& pairs,
                     bool assisted = false, int ends = 0, int periodEnd = 0) {
  Json a = Json::array();
  Json d = Json::array();
  for (const auto& p : pairs) {
    a.push_back(p[0]);
    d.push_back(p[1]);
  }
  return Json{{"ri", index},
              {"rt", 0},
              {"at", 0},
              {"t", t},
              {"e", ends},
              {"ft", periodEnd},
              {"ts", {{"h", Stats()}, {"a", Stats()}}},
              {"ps", {{"h", Json::array()}, {"a", Json::array()}}},
              {"fw", fw},
              {"as", assisted ? 1 : 0},
              {"st", {{"a", a}, {"d", d}}}};
}

inline std::string Text(const std::vector<Json>& rounds) {
  Json all = Json::array();
  for (const Json& r : rounds) all.push_back(r);
  return all.dump();
}

struct EventRecord {
  EventType type;
  TeamEnum team;
  std::vector<std::string> players;
  std::vector<EventArg> args;
  float time;
};

// The events of every period in list order.
inline std::vector<EventRecord> Events(const Match& match) {
  std::vector<EventRecord> out;
  for (const auto& period : match.Periods()) {
    for (std::size_t i = 0; i < period->Count(); ++i) {
      const Event& e = *(*period)[i];
      if (!e.args) continue;
      out.push_back({e.args->type, e.args->teamId,
                     e.args->playerIds.value_or(std::vector<std::string>{}), e.args->args,
                     e.args->time});
    }
  }
  return out;
}

inline std::vector<EventRecord> OfType(const std::vector<EventRecord>& all, EventType type) {
  std::vector<EventRecord> out;
  for (const EventRecord& e : all) {
    if (e.type == type) out.push_back(e);
  }
  return out;
}

}  // namespace Tobra::test
