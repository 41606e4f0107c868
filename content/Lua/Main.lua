-- The client's entry script: reads the language table, sends one message through the "pb"
-- module and back, opens the main menu and reports its first frames, then one frame a second.
-- The client runs this file, hands the configuration table to TableConfig, then calls
-- Main; Update runs once per frame from then on.
require "TableConfig"

Lang = {}
local frameCount = 0
local elapsed = 0
local reportedSecond = 0
local FIRST_FRAMES = 3

-- "key==text" lines; "#" starts a comment.
local function LoadLanguage(path)
  local text = LuaHelper.LoadText(path)
  if text == nil or text == "" then
    LuaHelper.LogWarning("Main: no language table " .. path)
    return 0
  end
  local count = 0
  for line in string.gmatch(text, "[^\r\n]+") do
    if string.sub(line, 1, 1) ~= "#" then
      local key, value = string.match(line, "^(.-)==(.*)$")
      if key ~= nil and Lang[key] == nil then
        Lang[key] = value
        count = count + 1
      end
    end
  end
  return count
end

local function Text(key)
  return Lang[key] or key
end

-- The game-server link, tried when the configuration table names a server
-- ("gameServer=HOST:PORT"): once the main menu is open it connects, sends one packet and logs
-- what arrives and when the link drops.
local net = {connected = false}

function GetOpcodeName(opcode)
  return "op" .. opcode
end

function DistributePacket(opcode, body)
  LuaHelper.Log("Net: packet " .. opcode .. " " .. body)
end

function SendHeartBeat()
  local gs = LuaHelper.GetGSNetManager()
  if gs ~= nil then gs:SendPacket(Packet.New(2, "")) end
end

function ReconnectServer(ok)
  net.connected = ok
  LuaHelper.Log("Net: reconnected " .. tostring(ok))
end

local function ConnectGameServer()
  local address = TableConfig.Get("gameServer", nil)
  if address == nil then return end
  local host, port = string.match(address, "^%[?(.-)%]?:(%d+)$")
  local gs = LuaHelper.GetGSNetManager()
  if host == nil or gs == nil then
    LuaHelper.LogWarning("Net: cannot connect to " .. address)
    return
  end
  net.gs = gs
  gs:BeginConnect(host, tonumber(port), function(ok)
    if ok then
      net.connected = true
      LuaHelper.Log("Net: connected")
      gs:SendPacket(Packet.New(1001, "hello"))
    end
  end)
end

-- The match window (Logic/Match/MatchView plays the configured match in it), opened once the
-- main menu has been on screen for MENU_SECONDS; "matchView=3d" in the configuration table
-- plays it on the 3D stage.
local MENU_SECONDS = 3
local menuShownAt = nil
local function OpenMatchView()
  UIHelper.Set3DUseValue(TableConfig.Get("matchView", "2d") == "3d")
  local request = CreateWndData.New()
  request.TemplateName = "Match/MatchView"
  request.WndName = "MatchView"
  request.LuaCallback = function(wnd)
    if wnd == nil then LuaHelper.LogError("Main: the match window could not be made") end
  end
  LuaHelper.SendMessageCommand({Name = "CreateWindow", Body = request})
end

local function OnMainMenu(wnd)
  if wnd == nil then
    LuaHelper.LogError("Main: the main menu could not be made")
    return
  end
  local titleObj = LuaHelper.FindChild(wnd, "Title")
  local captionObj = LuaHelper.FindChild(wnd, "StartBtn/Text")
  UIHelper.SetLabelText(titleObj, Text("menu_title"))
  UIHelper.SetLabelText(captionObj, Text("menu_start"))
  local title = titleObj:GetComponent("Text")
  local caption = captionObj:GetComponent("Text")
  LuaHelper.Log("Main: window " .. wnd.name .. " shows " .. title.text .. " / " .. caption.text)
  LuaHelper.PlayButtonAudio(1)
  LuaHelper.Log("Main: played sound 1")
  ConnectGameServer()
  menuShownAt = elapsed
end

-- One round trip through the "pb" module with the sample's message types (Proto/club.proto).
local function ProtoRoundTrip()
  local set = LuaHelper.LoadText("Proto/club_set")
  if set == nil then
    LuaHelper.LogError("pb: no descriptor set Proto/club_set")
    return
  end
  local ok, why = pb.load(set)
  if not ok then
    LuaHelper.LogError("pb: cannot load Proto/club_set: " .. why)
    return
  end
  local squad = {club = "Harbour FC", players = {
    {id = 10, name = "李伟", position = "FORWARD", rating = 88, traits = {"fast", "left-footed"},
     stats = {goals = 12, assists = 5}},
    {id = "9007199254740993", name = "Tom", position = "GOALKEEPER", rating = 79}}}
  local done, back = pcall(function() return pb.decode("club.Squad", pb.encode("club.Squad", squad)) end)
  if not done then
    LuaHelper.LogError("pb: club.Squad round trip failed: " .. tostring(back))
    return
  end
  local first, second = back.players[1], back.players[2]
  if back.club == squad.club and first.name == "李伟" and first.position == "FORWARD"
      and first.traits[2] == "left-footed" and first.stats.goals == 12
      and second.id == "9007199254740993" and second.position == "GOALKEEPER"
      and second.stats == nil and second.traits == nil then
    LuaHelper.Log("pb: club.Squad round trip ok")
  else
    LuaHelper.LogError("pb: club.Squad round trip changed the message")
  end
end

function Main()
  LuaHelper.Log("Main: " .. TableConfig.Get("welcome", "hello") .. ", configuration entries " .. TableConfig.count)
  LuaHelper.Log("Main: language entries " .. LoadLanguage("Localization/zh_cn"))
  ProtoRoundTrip()
  local request = CreateWndData.New()
  request.TemplateName = TableConfig.Get("main_menu", "Menu/MainMenuView")
  request.WndName = "MainMenuView"
  request.LuaCallback = OnMainMenu
  LuaHelper.SendMessageCommand({Name = "CreateWindow", Body = request})
end

function Update(dt)
  frameCount = frameCount + 1
  if menuShownAt ~= nil and elapsed - menuShownAt >= MENU_SECONDS then
    menuShownAt = nil
    OpenMatchView()
  end
  if net.connected and not net.gs.Connected then
    net.connected = false
    LuaHelper.Log("Net: closed")
  end
  elapsed = elapsed + dt
  local second = math.floor(elapsed + 1e-6)
  if frameCount <= FIRST_FRAMES or second > reportedSecond then
    reportedSecond = second
    LuaHelper.Log(string.format("Update: frame %d, %.4f s", frameCount, dt))
  end
end
