// Reference positions of the formation slots at a kick-off, with a little random jitter. Only the
// spare kick-off placement of the team calculator uses them; the round pipeline lines up from the
// kick-off stance instead.
#pragma once

#include "match_engine/math/CVector3.h"
#include "match_engine/timeline/Random.h"

namespace Tobra {

// Always two draws (r1, r2), a third (r3) for slots 52 and 2. For the team taking the kick-off
// the point is in its own half toward x = 0; otherwise it is point-mirrored. A slot without a
// reference position keeps (0, 0) before the mirror.
CVector3 MiddleKickOffPoint(int posId, bool kickoff, Random& random);

}  // namespace Tobra
