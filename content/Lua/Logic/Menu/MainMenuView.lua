-- The main menu window's script object.
local MainMenuView = {}

function MainMenuView:Awake()
  LuaHelper.Log("MainMenuView: awake")
end

function MainMenuView:Start()
  LuaHelper.Log("MainMenuView: started as " .. self.sceneObject.name)
end

return MainMenuView
