-- The configuration table the client hands over at start: "key=value" lines of "common.table".
TableConfig = TableConfig or {values = {}, count = 0}

function TableConfig:SetTableConfigStr(text)
  self.values = {}
  self.count = 0
  if text == nil then
    LuaHelper.LogWarning("TableConfig: no configuration table")
    return
  end
  for line in string.gmatch(text, "[^\r\n]+") do
    local key, value = string.match(line, "^%s*([%w_]+)%s*=%s*(.-)%s*$")
    if key ~= nil then
      self.values[key] = value
      self.count = self.count + 1
    end
  end
end

function TableConfig.Get(key, default)
  local v = TableConfig.values[key]
  if v == nil then return default end
  return v
end

return TableConfig
