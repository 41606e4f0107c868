// Everything a computed match holds, as exact text: every event of every period (payload, or the
// fields of silent events and animation cues), every player's and the ball's commands with their
// floats in hexadecimal, and the replayed event and commentary arrays after a skip. Two matches
// computed alike give the same text bit for bit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "match_engine/events/ActionEvents.h"
#include "match_engine/events/SilentEvents.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/timeline/Match.h"

namespace Tobra::test {

// Widening a float to double is exact and %a writes the value in base 16 without rounding, so a
// change in the last bit shows in the text. 0.1f and the next float above it look alike at six
// decimals but differ here. Zero and negative zero differ too, since the sign is printed.
inline std::string Hex(float f) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(f));
  return buf;
}

inline std::string Hex(const CVector3& v) {
  return Hex(v.X()) + "," + Hex(v.Y()) + "," + Hex(v.Z());
}

// A null pointer gives "none", which keeps an absent ball point or speed apart from a vector of
// three zeros.
inline std::string Hex(const std::shared_ptr<CVector3>& v) { return v ? Hex(*v) : "none"; }

// The time comes first, then the first matching branch decides the rest: an event with a payload
// is described by that payload, and one without is told apart by its dynamic type. Changing a
// field order or a word here changes the text, and with it the hashes checked in for the sample
// matches.
inline std::string DescribeEvent(const Event& e) {
  std::string out = Hex(e.time);
  if (e.args) return out + " " + e.args->ToString();
  if (dynamic_cast<const BindEvent*>(&e)) return out + " bind";
  if (const auto* r = dynamic_cast<const RefineEvent*>(&e)) {
    return out + " refine " + std::to_string(static_cast<int>(r->team)) + " " + r->playerId + " " +
           std::to_string(r->posId);
  }
  if (dynamic_cast<const CanNotMoveEvent*>(&e)) return out + " cannot-move";
  // Enums are written as their integer values, so renumbering an enumerator changes the dump even
  // if the match plays the same.
  if (const auto* p = dynamic_cast<const PassActionEvent*>(&e)) {
    return out + " pass " + p->playerId + " " + std::to_string(static_cast<int>(p->teamId)) + " " +
           std::to_string(static_cast<int>(p->type)) + " " + Hex(p->ballPoint) + " " +
           Hex(p->ballSpeed) + " " + Hex(p->actionEndTime) + " " + Hex(p->actionEndPos) + " " +
           Hex(p->actionEndFace) + " " + Hex(p->actionEndSpeed);
  }
  if (const auto* s = dynamic_cast<const ShootActionEvent*>(&e)) {
    return out + " shoot " + s->playerId + " " + std::to_string(static_cast<int>(s->teamId)) + " " +
           Hex(s->ballPoint) + " " + Hex(s->ballSpeed) + " " + Hex(s->actionEndTime) + " " +
           Hex(s->actionEndPos) + " " + Hex(s->actionEndFace) + " " + Hex(s->actionEndSpeed);
  }
  if (const auto* s = dynamic_cast<const SaveActionEvent*>(&e)) {
    return out + " save " + s->playerId + " " + std::to_string(static_cast<int>(s->teamId)) + " " +
           Hex(s->ballPoint) + " " + Hex(s->ballSpeed);
  }
  if (const auto* s = dynamic_cast<const SnapActionEvent*>(&e)) {
    return out + " snap " + s->playerId + " " + std::to_string(static_cast<int>(s->teamId)) + " " +
           Hex(s->endPoint);
  }
  // A type without a branch above leaves just its time and this word, so changes in its fields do
  // not reach the dump until it gets a branch.
  return out + " other";
}

inline std::string DumpCommands(const std::string& who, const Entity& entity) {
  std::string out;
  for (const auto& period : entity.Periods()) {
    // The header is written before the commands, so a period without commands still leaves a line
    // with its index and end time.
    out += who + " period " + std::to_string(period->Index()) + " " + Hex(period->EndTime()) + "\n";
    for (const auto& c : *period) {
      // "held" marks a command with evnEffect off. The golden test moves such a ball in a straight
      // line at its launch speed instead of through the flight equations.
      out += Hex(c->time) + " " + std::to_string(static_cast<int>(c->actionType)) + " " +
             Hex(c->Position()) + " " + Hex(c->Speed()) + " " + Hex(c->Face()) + " " +
             Hex(c->TurnTo()) + " " + Hex(c->accTime) + " " + Hex(c->turnTime) +
             (c->evnEffect ? "" : " held") + "\n";
    }
  }
  return out;
}

// The sections follow in a fixed order: match events, action cues, home players, away players,
// ball. Within a team the order is that of iterating PlayersMap, so a change of that order changes
// the hash too.
inline std::string DumpMatch(const Match& match) {
  std::string out;
  for (const auto& period : match.Periods()) {
    out += "events " + std::to_string(period->Index()) + " " + Hex(period->EndTime()) + "\n";
    for (const auto& e : *period) out += DescribeEvent(*e) + "\n";
  }
  for (const auto& period : match.actionList.Periods()) {
    out += "actions " + std::to_string(period->Index()) + " " + Hex(period->EndTime()) + "\n";
    for (const auto& e : *period) out += DescribeEvent(*e) + "\n";
  }
  for (Team* team : {match.home.get(), match.away.get()}) {
    for (Player* p : team->PlayersMap()) out += DumpCommands(p->GetPlayerData().playerID, *p);
  }
  // Without a ball the section is left out instead of dereferencing null.
  if (match.GetBall()) out += DumpCommands("ball", *match.GetBall());
  return out;
}

// The match dump, then the arrays a skip to the end replays and the final score.
inline std::string DumpSkipped(Stadium& stadium) {
  // The match is dumped before Skip runs the playback, and the arrays and the score are read after
  // it. An array that is not there becomes a fixed phrase, so it differs from an empty one.
  std::string out = DumpMatch(stadium.GetMatch());
  stadium.Skip();
  out += stadium.GetEvents().value_or("no events") + "\n";
  out += stadium.GetText().value_or("no texts") + "\n";
  out += std::to_string(stadium.GetScore(1)) + "-" + std::to_string(stadium.GetScore(2)) + "\n";
  return out;
}

// FNV-1a, 64 bits.
inline std::uint64_t Fnv1a(const std::string& text) {
  // The offset basis is also the result for an empty text. The product wraps modulo 2^64, which is
  // defined for unsigned integers.
  std::uint64_t h = 14695981039346656037ull;
  // Reading bytes as unsigned char keeps one above 127 from being sign-extended into the upper
  // bits of h where char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Zero-padded to 16 digits, the form of the checked-in hashes, so a hash with leading zeros still
// compares equal. The cast matches %llx where uint64_t is another type than unsigned long long.
inline std::string HashText(std::uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace Tobra::test
