// Template factories of the UI controls, the layout components and the renderers: each reads the
// fields named as the component's members ("interactable", "fillRect": {"$object": path}, ...),
// colours as [r, g, b, a], enums as numbers, vectors as [x, y]. Missing or malformed fields keep
// the component's defaults. Listeners configured on a template are arrays of calls
// (PersistentCall.h): a button's "onClick", an event trigger's "triggers" entries.
#pragma once

#include <map>
#include <string>

#include "platform_api/assets/ComponentFactories.h"

namespace platform {

class Dropdown;
class EventTrigger;

void AddUiControlFactories(std::map<std::string, ComponentFactories::Factory>& table);

class ScrollRect;
// The scroll rect's fields, for the factories of its subclasses too.
void ReadScrollRectFields(ScrollRect& s, const nlohmann::json& d, const TemplateContext& c);
// For the factories of subclasses: a dropdown's fields; an event trigger's
// {"triggers": [{"eventID": 4, "calls": [...]}]} (kinds as EventTriggerType numbers).
void ReadDropdownFields(Dropdown& x, const nlohmann::json& d, const TemplateContext& c);
void ReadEventTriggerEntries(EventTrigger& e, const nlohmann::json& d, const TemplateContext& c);

}  // namespace platform
