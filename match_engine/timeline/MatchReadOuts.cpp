// The match's JSON read-outs over its own state, built fresh at each call from the values valid
// at the playback position.
#include "match_engine/config/JsonWriter.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

// Finds the last entry not stamped later than `time` and writes its vector element by element.
// With entries at 0 and 90, a time of 50 reads the one at 0. When the history is empty or starts
// later, Get returns null and the array is still written, empty, so a key written before the call
// always gets a value.
template <class T, class Write>
void HistoryArray(JsonWriter& w, const SortObject<std::vector<T>>& history, float time,
                  Write write) {
  w.BeginArray();
  if (const std::vector<T>* values = history.Get(time)) {
    for (const T& v : *values) write(w, v);
  }
  w.EndArray();
}

void IntArrays(JsonWriter& w, const std::vector<std::vector<int>>& arrays) {
  w.BeginArray();
  for (const auto& inner : arrays) {
    w.BeginArray();
    for (int v : inner) w.Int(v);
    w.EndArray();
  }
  w.EndArray();
}

void IntArray(JsonWriter& w, const std::vector<int>& values) {
  w.BeginArray();
  for (int v : values) w.Int(v);
  w.EndArray();
}

// {"number":..,"playerId":..,"pos":..,"card":..,"hurt":..,"status":..}; "pos" is the slot the
// player holds or, off the field, the number his record carries.
void PlayerObject(JsonWriter& w, const Player& p) {
  const PlayerData& data = p.playerData;
  w.BeginObject()
      .Key("number")
      .Int(data.num)
      .Key("playerId")
      .String(data.playerID)
      .Key("pos")
      .Int(p.grid != nullptr ? p.grid->GetPosId() : p.posId)
      .Key("card")
      .Int(static_cast<int>(data.card))
      .Key("hurt")
      .Int(static_cast<int>(data.hurt))
      .Key("status")
      .Int(data.status)
      .EndObject();
}

}  // namespace

// Walks PlayersMap rather than the field list, so benched, substituted and sent-off players appear
// too. Any `team` other than 1 reads the away side.
std::string Match::Formation(int team) const {
  const Team& t = team == 1 ? *home : *away;
  JsonWriter w;
  w.BeginObject().Key("switchCount");
  IntArray(w, team == 1 ? homeSwitchCount : awaySwitchCount);
  w.Key("players").BeginArray();
  for (const Player* p : t.PlayersMap()) PlayerObject(w, *p);
  w.EndArray().EndObject();
  return w.Take();
}

// Objects follow the order of `playerIds`, and a repeated id is written twice. An unknown id
// throws std::out_of_range from the lookup, so the caller gets no partial array.
std::string Match::PlayerStatus(int team, const std::vector<std::string>& playerIds) const {
  const Team& t = team == 1 ? *home : *away;
  JsonWriter w;
  w.BeginArray();
  for (const std::string& id : playerIds) PlayerObject(w, t.GetPlayerByPlayerId(id));
  w.EndArray();
  return w.Take();
}

std::string Match::Statistics() const {
  const auto writeFloat = [](JsonWriter& w, float v) { w.Float(v); };
  JsonWriter w;
  w.BeginObject().Key("home");
  HistoryArray(w, homeStatistics, time, writeFloat);
  w.Key("away");
  HistoryArray(w, awayStatistics, time, writeFloat);
  w.EndObject();
  return w.Take();
}

// Reads the recorded histories, not the live Player objects, so the records are those valid at
// `time`.
std::string Match::PlayerStatus() const {
  const auto writeRecord = [](JsonWriter& w, const PlayerStatistics& s) {
    w.BeginObject()
        .Key("playerId")
        .String(s.id)
        .Key("physical")
        .Float(s.power)
        .Key("goal")
        .Int(s.goal)
        .Key("assist")
        .Int(s.assist)
        .Key("score")
        .Float(s.score)
        .EndObject();
  };
  JsonWriter w;
  w.BeginObject().Key("home");
  HistoryArray(w, homePlayersStatistics, time, writeRecord);
  w.Key("away");
  HistoryArray(w, awayPlayersStatistics, time, writeRecord);
  w.EndObject();
  return w.Take();
}

// Unlike Duties, this takes the current member directly, with no lookup by time.
std::string Match::Tactics(int team) const {
  JsonWriter w;
  IntArrays(w, team == 1 ? homeTactics : awayTactics);
  return w.Take();
}

// The entry valid at `time` is a list of groups of player ids, written as an array of arrays.
// Before the first entry the outer array is empty.
std::string Match::Duties(int team) const {
  const auto writeGroup = [](JsonWriter& w, const std::vector<std::string>& group) {
    w.BeginArray();
    for (const std::string& id : group) w.String(id);
    w.EndArray();
  };
  JsonWriter w;
  HistoryArray(w, team == 1 ? homeDuty : awayDuty, time, writeGroup);
  return w.Take();
}

std::string Match::GetPenaltyScore() const {
  JsonWriter w;
  w.BeginObject().Key("home");
  IntArray(w, homePenaltyScore);
  w.Key("away");
  IntArray(w, awayPenaltyScore);
  w.EndObject();
  return w.Take();
}

}  // namespace Tobra
