/*
 * Looks up the pitch regions for a last pass, its reception and the shot in fixed tables.
 * GetConfig turns each slot into a row and a column, ByRow picks a table by the row band and Cell
 * takes the column's list from it. The passer decides the first list alone, the receiver the other
 * two.
 */
#include "match_engine/calc/LastStateConfig.h"

#include "match_engine/pitch/Grid.h"

namespace Tobra {

namespace {

using Column = std::vector<int>;
using Table = std::array<Column, 5>;

// Pass regions by the passer's row band: rows 1 and 2, row 5, any other row.
const Table kPassBack = {Column{30, 40, 50, 60}, {31, 41}, {32, 42}, {33, 43}, {34, 44, 54, 64}};
const Table kPassFront = {Column{50, 60}, {51, 61}, {52, 62}, {53, 63}, {54, 64}};
const Table kPassMiddle = {Column{40, 50, 60}, {41, 51}, {42, 52}, {43, 53}, {44, 54, 64}};

// Reception and shot regions by the receiver's row band.
const Table kRecvBack = {Column{50, 60}, {41, 42}, {42}, {43, 42}, {54, 64}};
const Table kShootBack = {Column{51, 61}, {51, 52}, {52}, {53, 52}, {53, 63}};
const Table kRecvFront = {Column{60, 61}, {61, 62}, {62}, {63, 62}, {64, 63}};
const Table kShootFront = {Column{61, 62}, {61, 62}, {62}, {63, 62}, {63, 62}};
const Table kRecvMiddle = {Column{50}, {51}, {52}, {53}, {54}};
const Table kShootMiddle = {Column{51, 61}, {51, 52}, {52}, {53, 52}, {53, 63}};

const Table& ByRow(int row, const Table& back, const Table& front, const Table& middle) {
  if (row == 1 || row == 2) return back;
  if (row == 5) return front;
  return middle;
}

// The range test precedes the cast because a negative column would become a huge index. The list
// is returned by value, so callers can change theirs without touching the tables.
Column Cell(const Table& table, int column) {
  if (column < 0 || column > 4) return {};
  return table[static_cast<size_t>(column)];
}

}  // namespace

// A passer in row 1, column 0 gives pass regions 30, 40, 50, 60; a receiver in row 5, column 4
// gives reception 64, 63 and shot 63, 62.
std::array<std::vector<int>, 3> LastStateConfig::GetConfig(int passer, int recver) const {
  const auto p = GridNumbering::Int2PosId(passer);
  const auto r = GridNumbering::Int2PosId(recver);
  return {Cell(ByRow(p[0], kPassBack, kPassFront, kPassMiddle), p[1]),
          Cell(ByRow(r[0], kRecvBack, kRecvFront, kRecvMiddle), r[1]),
          Cell(ByRow(r[0], kShootBack, kShootFront, kShootMiddle), r[1])};
}

}  // namespace Tobra
