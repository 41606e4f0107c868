-- The match window's script object: sets both kits, registers the match callbacks and the
-- player-name callback, hands the configured match description to the match view host and
-- starts it, then logs the match as it plays. At the final whistle it runs the cup match
-- headless and logs its four read-outs.
local MatchView = {}

local EVENT_MATCH_END = 2
local CLOCK_EVERY = 10

local function Log(text) LuaHelper.Log("Match: " .. text) end

function MatchView:Awake()
  self.score = {0, 0}
  self.nextClock = CLOCK_EVERY
  self.over = false
end

function MatchView:Start()
  local view = self.sceneObject
  UIHelper.SetMatchTeamInFo(view, "1", "01", "04", "01", "2", "02", "03", "02")
  UIHelper.RegisterEngineEvent(view, function(eventType, json, teamId)
    Log("event " .. eventType .. " team " .. teamId)
    if eventType == EVENT_MATCH_END and not self.over then self:OnMatchEnd() end
  end)
  UIHelper.RegisterScoreUpdate(view, function(home, away)
    self.score = {home, away}
    Log("score " .. home .. "-" .. away)
  end)
  UIHelper.RegisterTimeUpdate(view, function(clock)
    while clock >= self.nextClock do
      Log("clock " .. self.nextClock)
      self.nextClock = self.nextClock + CLOCK_EVERY
    end
  end)
  UIHelper.RegisterPenaltyScoreUpdate(view, function(json) Log("penalty " .. json) end)
  UIHelper.RegistGetPlayerNameCb(view, function(playerId)
    UIHelper.SetTempPlayerName("P" .. playerId)
  end)
  local name = TableConfig.Get("match", "matches/league-match")
  local description = LuaHelper.LoadText(name)
  if description == nil then
    LuaHelper.LogError("Match: no match description " .. name)
    return
  end
  Log("playing " .. name)
  UIHelper.SetMatchInfoEngine(view, description)
  UIHelper.StartEngine(view)
end

function MatchView:OnMatchEnd()
  self.over = true
  Log("over " .. self.score[1] .. "-" .. self.score[2])
  local cup = LuaHelper.LoadText("matches/cup-shootout")
  local runner = LuaHelper.FindChild(self.sceneObject, "Runner")
  if cup == nil or runner == nil then
    LuaHelper.LogWarning("Match: no headless run")
    return
  end
  UIHelper.SetEngineDataToEngineEmpty(runner, cup,
    function(json) Log("headless events " .. #json .. " bytes") end,
    function(json) Log("headless statistics " .. #json .. " bytes") end,
    function(eventType, json, teamId)
      Log("headless formation " .. eventType .. " team " .. teamId)
    end)
end

return MatchView
