-- The script object manager: every scene object bound to a script (LuaExtension) gets an
-- instance of its script's class, addressed by the component's instance id. The client runs this
-- file again for every bound object, so it keeps what it already holds.
LuaObjMgr = LuaObjMgr or {objects = {}}

function LuaObjMgr.Awake(id, file, sceneObject)
  local class = require(file)
  local object = setmetatable({id = id, sceneObject = sceneObject}, {__index = class})
  LuaObjMgr.objects[id] = object
  if object.Awake then object:Awake() end
end

local function Call(id, name, ...)
  local object = LuaObjMgr.objects[id]
  if object ~= nil and object[name] ~= nil then object[name](object, ...) end
end

function LuaObjMgr.Start(id) Call(id, "Start") end
function LuaObjMgr.Update(id, dt) Call(id, "Update", dt) end
function LuaObjMgr.LateUpdate(id, dt) Call(id, "LateUpdate", dt) end

function LuaObjMgr.OnDestroy(id)
  Call(id, "OnDestroy")
  LuaObjMgr.objects[id] = nil
end

return LuaObjMgr
