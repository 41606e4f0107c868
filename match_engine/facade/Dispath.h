// The callback types through which a match reaches its host and the scripts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "match_engine/events/EventArgs.h"
#include "match_engine/events/EventType.h"

namespace Tobra {

// One engine notification as the channel delivers it.
using DispathInfo =
    std::function<void(EventType eventType, const std::shared_ptr<EventArgs>& args)>;
// The match clock in match seconds.
using DispathTime = std::function<void(float time)>;
// Home goals, away goals.
using DispathScore = std::function<void(int score1, int score2)>;
// One JSON text (the penalty shoot-out read-out).
using DispathEvent = std::function<void(const std::string& jsonData)>;
// The form scripts receive: event type, JSON text, team id.
using DispathMatchEvent = std::function<void(int eventType, const std::string& json, int teamId)>;
// A player id in, the display name a script gives for it out.
using GetStrEventFromLua = std::function<std::string(const std::string& playerId)>;

}  // namespace Tobra
