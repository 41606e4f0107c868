// Every concrete event class of the match, for the code that makes them.
#pragma once

#include "match_engine/events/ActionEvents.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/events/NotificationEvents.h"
#include "match_engine/events/SilentEvents.h"
