// Builders of small match descriptions for the reader and intake tests. Rounds are JSON objects
// the test may change before writing them out; Raw("1e2") puts a number token in verbatim.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tobra::test {

using Json = nlohmann::ordered_json;

// A value written out as the given token, unquoted.
inline Json Raw(const std::string& token) { return "@raw@" + token + "@raw@"; }

inline std::string Write(const Json& value) {
  std::string text = value.dump();
  for (std::size_t at = text.find("\"@raw@"); at != std::string::npos; at = text.find("\"@raw@")) {
    const std::size_t end = text.find("@raw@\"", at + 6);
    text = text.substr(0, at) + text.substr(at + 6, end - at - 6) + text.substr(end + 6);
  }
  return text;
}

inline Json PlayerObject(int num, const std::string& id, int ps) {
  return Json{{"n", num}, {"id", id}, {"ps", ps}, {"c", 0}, {"h", 0}, {"st", 0}};
}

// A team object: on-field players <prefix>1.. in slots 2, 10, 11, ..., one substitute on 60.
inline Json TeamObject(const std::string& prefix, int onField = 11) {
  static const int kSlots[] = {2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};
  Json of = Json::array();
  for (int i = 0; i < onField; ++i)
    of.push_back(PlayerObject(i + 1, prefix + std::to_string(i + 1), kSlots[i % 11]));
  Json sb = Json::array({PlayerObject(12, prefix + "12", 60)});
  return Json{{"of", of},
              {"sb", sb},
              {"ta", Json::array({Json::array({3}), Json::array({1, 2})})},
              {"sc", Json::array({3, 3})}};
}

inline Json RoundZero(float ct = -1, int seed = 11156462) {
  return Json{{"id", 21582},
              {"mty", 202},
              {"ri", 0},
              {"ct", ct},
              {"mc", {{"mp", 0}, {"rt", 15.0}, {"rd", 300.0}, {"rs", seed}}},
              {"h", TeamObject("h")},
              {"a", TeamObject("a")},
              {"d",
               {{"h", Json::array({Json::array({"h1"}), Json::array({"h8"})})},
                {"a", Json::array({Json::array({"a1"})})}}}};
}

inline Json Statistics() {
  Json h = Json::array();
  for (int i = 0; i < 15; ++i) h.push_back(i == 0 ? 0.5 : 0.0);
  return h;
}

// An open-play round of the home side with two key phases.
inline Json PlayRound(int index, int last = 0) {
  return Json{
      {"ri", index},
      {"rt", 0},
      {"at", 0},
      {"t", 1},
      {"e", last},
      {"ft", 0},
      {"ts", {{"h", Statistics()}, {"a", Statistics()}}},
      {"ps", {{"h", Json::array({Json::array({"h1", 1.5, "1", 0, 6.5})})}, {"a", Json::array()}}},
      {"fw", 2},
      {"as", 0},
      {"st", {{"a", Json::array({10, 30})}, {"d", Json::array({0, 21})}}}};
}

inline std::string Description(const std::vector<Json>& rounds) {
  Json all = Json::array();
  for (const Json& r : rounds) all.push_back(r);
  return Write(all);
}

// Round 0 and the play rounds first..last, the last of them marked as ending the match when
// `endsMatch`.
inline std::string Rounds(int first, int last, bool withZero = true, bool endsMatch = false) {
  std::vector<Json> rounds;
  if (withZero) rounds.push_back(RoundZero());
  for (int i = first; i <= last; ++i)
    rounds.push_back(PlayRound(i, endsMatch && i == last ? 1 : 0));
  return Description(rounds);
}

}  // namespace Tobra::test
