/*
 * Maps a formation slot, the side and the phase of play to one of 24 fixed rectangles. Both public
 * lookups run through Lookup and differ just in the table they pass; the id they return can then
 * be given to the constructor to get the bounds. All data is constant.
 */
#include "match_engine/pitch/TacticsGrid.h"

namespace Tobra {

namespace {

// The order is minimum corner, then maximum corner, unlike the [minX, maxX, minY, maxY] of
// FieldRegions::GetRegion.
struct Rect {
  float minX, minY, maxX, maxY;
};

// The position in this list is the rectangle id used in the tables below, so entries must not be
// reordered.
constexpr Rect kRects[TacticsGrid::COUNT] = {
    {0, 0, 16.5f, 17.5f},      {0, 17.5f, 16.5f, 57.5f},   {0, 57.5f, 16.5f, 75},
    {16.5f, 0, 36, 17.5f},     {16.5f, 17.5f, 36, 32.5f},  {36, 0, 55, 17.5f},
    {36, 17.5f, 55, 32.5f},    {16.5f, 42.5f, 36, 57.5f},  {16.5f, 57.5f, 36, 75},
    {36, 42.5f, 55, 57.5f},    {36, 57.5f, 55, 75},        {16.5f, 32.5f, 55, 42.5f},
    {55, 0, 74, 17.5f},        {55, 17.5f, 74, 32.5f},     {74, 0, 93.5f, 17.5f},
    {74, 17.5f, 93.5f, 32.5f}, {55, 42.5f, 74, 57.5f},     {55, 57.5f, 74, 75},
    {74, 42.5f, 93.5f, 57.5f}, {74, 57.5f, 93.5f, 75},     {55, 32.5f, 93.5f, 42.5f},
    {93.5f, 0, 110, 17.5f},    {93.5f, 17.5f, 110, 57.5f}, {93.5f, 57.5f, 110, 75},
};

// Per slot of rows 1..5, columns 0..4: home attacking, home defending, away attacking, away
// defending.
constexpr int kSupport[5][5][4] = {
    {{12, 5, 10, 17}, {6, 4, 16, 18}, {11, 11, 20, 20}, {9, 7, 13, 15}, {17, 10, 5, 12}},
    {{12, 5, 17, 10}, {13, 6, 9, 16}, {20, 11, 11, 20}, {16, 9, 6, 13}, {17, 10, 5, 12}},
    {{14, 12, 8, 10}, {15, 13, 7, 9}, {20, 20, 11, 11}, {18, 16, 4, 6}, {19, 17, 3, 5}},
    {{14, 12, 8, 10}, {15, 13, 7, 9}, {20, 20, 11, 11}, {18, 16, 4, 6}, {19, 17, 3, 5}},
    {{14, 12, 8, 10}, {15, 13, 7, 9}, {20, 20, 11, 11}, {18, 16, 4, 6}, {19, 17, 3, 5}},
};

// Same layout as kSupport.
constexpr int kDefend[5][5][4] = {
    {{3, 3, 19, 19}, {4, 4, 18, 18}, {11, 11, 20, 20}, {7, 7, 15, 15}, {8, 8, 14, 14}},
    {{3, 5, 19, 17}, {4, 6, 18, 16}, {11, 11, 20, 20}, {7, 9, 15, 13}, {8, 10, 14, 12}},
    {{5, 5, 17, 17}, {6, 6, 16, 16}, {11, 11, 20, 20}, {9, 9, 13, 13}, {10, 10, 12, 12}},
    {{5, 12, 17, 10}, {6, 13, 16, 9}, {11, 20, 20, 11}, {9, 16, 13, 6}, {10, 17, 12, 5}},
    {{5, 12, 17, 10}, {6, 13, 16, 9}, {11, 20, 20, 11}, {9, 16, 13, 6}, {10, 17, 12, 5}},
};

// No table entry is 0, so 0 marks an unused slot here, although it is also a valid rectangle id.
int Lookup(const int (&table)[5][5][4], int posId, bool home, bool atk) {
  if (posId == 2) return home ? 1 : 22;
  if (posId < 10 || posId > 54) return 0;
  const int row = posId / 10;
  const int column = posId % 10;
  // The range test above still admits ids such as 17, whose column would run past the table.
  if (column > 4) return 0;
  const int side = home ? (atk ? 0 : 1) : (atk ? 2 : 3);
  // Slot 23, home and attacking, reads kSupport[1][3][0] = 16.
  return table[row - 1][column][side];
}

}  // namespace

TacticsGrid::TacticsGrid(int id) {
  if (id < 0 || id >= COUNT) return;
  minX = kRects[id].minX;
  minY = kRects[id].minY;
  maxX = kRects[id].maxX;
  maxY = kRects[id].maxY;
}

int TacticsGrid::GetASurportGrid(int posId, bool home, bool atk) {
  return Lookup(kSupport, posId, home, atk);
}

int TacticsGrid::GetADefendGrid(int posId, bool home, bool atk) {
  return Lookup(kDefend, posId, home, atk);
}

}  // namespace Tobra
