-- The match window's script object: sets both kits, registers the match callbacks and the
-- player-name callback, hands the configured match description to the match view host and
-- starts it (on the 3D stage with "matchView=3d", once the stage is loaded), then logs the match
-- as it plays. At the final whistle it takes a screenshot of the window and runs the cup match
-- headless, logging its four read-outs.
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
  UIHelper.SetMatchTeamInFo(self.sceneObject, "1", "01", "04", "01", "2", "02", "03", "02")
  self.matchName = TableConfig.Get("match", "matches/league-match")
  -- On the 3D stage the match waits until the stage scene is in and its entities are made.
  self.waitForStage = TableConfig.Get("matchView", "2d") == "3d"
  if not self.waitForStage then self:Play() end
end

function MatchView:Update(dt)
  if not self.waitForStage then return end
  local stage = UIHelper.Open3DMatchObj()
  if stage == nil or LuaHelper.Find("TimeCollect") == nil then return end
  self.waitForStage = false
  UIHelper.Set3DSwich(true)
  Log("3D stage " .. stage.name)
  self:Play()
end

-- The callbacks go on once the view can play (on the 3D stage they attach to the stage).
function MatchView:Register()
  local view = self.sceneObject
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
end

function MatchView:Play()
  self:Register()
  local description = LuaHelper.LoadText(self.matchName)
  if description == nil then
    LuaHelper.LogError("Match: no match description " .. self.matchName)
    return
  end
  Log("playing " .. self.matchName)
  UIHelper.SetMatchInfoEngine(self.sceneObject, description)
  UIHelper.StartEngine(self.sceneObject)
end

function MatchView:OnMatchEnd()
  self.over = true
  Log("over " .. self.score[1] .. "-" .. self.score[2])
  -- A picture of the match window into the persistent folder ("ScreenShot/<time>.png").
  UIHelper.ScreenShot(self.sceneObject, function(path)
    if path == nil or path == "" then
      LuaHelper.LogWarning("Match: no screenshot")
    else
      Log("screenshot " .. string.match(path, "([^/\\]+)$"))
    end
  end, {x = 0, y = 0, z = 0, w = 0})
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
