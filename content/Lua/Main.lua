-- The client's entry script: reads the language table, opens the main menu and reports its
-- first frames, then one frame a second. The client runs this file, hands the configuration table to TableConfig, then calls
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

local function OnMainMenu(wnd)
  if wnd == nil then
    LuaHelper.LogError("Main: the main menu could not be made")
    return
  end
  local title = LuaHelper.FindChild(wnd, "Title"):GetComponent("Text")
  title.text = Text("menu_title")
  local caption = LuaHelper.FindChild(wnd, "StartBtn/Text"):GetComponent("Text")
  caption.text = Text("menu_start")
  LuaHelper.Log("Main: window " .. wnd.name .. " shows " .. title.text .. " / " .. caption.text)
  LuaHelper.PlayButtonAudio(1)
  LuaHelper.Log("Main: played sound 1")
end

function Main()
  LuaHelper.Log("Main: " .. TableConfig.Get("welcome", "hello") .. ", configuration entries " .. TableConfig.count)
  LuaHelper.Log("Main: language entries " .. LoadLanguage("Localization/zh_cn"))
  local request = CreateWndData.New()
  request.TemplateName = TableConfig.Get("main_menu", "Menu/MainMenuView")
  request.WndName = "MainMenuView"
  request.LuaCallback = OnMainMenu
  LuaHelper.SendMessageCommand({Name = "CreateWindow", Body = request})
end

function Update(dt)
  frameCount = frameCount + 1
  elapsed = elapsed + dt
  local second = math.floor(elapsed + 1e-6)
  if frameCount <= FIRST_FRAMES or second > reportedSecond then
    reportedSecond = second
    LuaHelper.Log(string.format("Update: frame %d, %.4f s", frameCount, dt))
  end
end
