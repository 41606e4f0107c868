// The 24 tactical rectangles of the pitch (home team attacking toward x = 110) and the support and
// defending rectangle of every formation slot.
#pragma once

namespace Tobra {

class TacticsGrid {
 public:
  static constexpr int COUNT = 24;

  // Bounds of rectangle `id`; every bound is 0 for an id outside 0..23.
  explicit TacticsGrid(int id);

  float minX = 0;
  float minY = 0;
  float maxX = 0;
  float maxY = 0;

  // Rectangle ids for a slot; slot 2 gives 1 (home) or 22 (away), an unused slot gives 0.
  static int GetASurportGrid(int posId, bool home, bool atk);
  static int GetADefendGrid(int posId, bool home, bool atk);
};

}  // namespace Tobra
