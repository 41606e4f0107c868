// The match's second timeline: the model-action cues (pass, shot, save, snap, dribble), one
// period per round.
#pragma once

#include "match_engine/events/Event.h"
#include "match_engine/timeline/BaseProcedural.h"

namespace Tobra {

class ActionList : public BaseProcedural<Event> {};

}  // namespace Tobra
