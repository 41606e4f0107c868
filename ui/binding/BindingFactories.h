// Template factories of the listener components:
//   "EventTriggerListener", "DragEventListener" {"triggers": as the event trigger's}
//   "DragHelper" {"needClone", "needAngle", "angleType": 1001 | 1002, "angleValue"}
//   "PointClickEvent" {"targBar": {"$object": scrollbar}}
//   "CustomDropdown" (the dropdown's fields)
//   "ChatBarValueCtr" {"bar": {"$object": scrollbar}}, "ClickIsOverUI"
//   "AnimEvent" {"hasParent", "nodeFunc": [calls]}, "onAnimOverHide"
#pragma once

namespace ui {

void RegisterBindingComponentFactories();

}  // namespace ui
