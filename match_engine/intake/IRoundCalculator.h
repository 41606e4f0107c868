// The round calculator as the data intake sees it: it computes one round onto the match's
// timelines, in index order.
#pragma once

#include <memory>

#include "match_engine/intake/RoundData.h"

namespace Tobra {

class IRoundCalculator {
 public:
  virtual ~IRoundCalculator() = default;
  // Round 0 sets the match up and answers false; any other round is computed and answers its
  // last-round flag.
  virtual bool Render(const std::shared_ptr<RoundData>& round) = 0;
};

}  // namespace Tobra
