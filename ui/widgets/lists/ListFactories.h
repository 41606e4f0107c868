// Template factories of the list and scroller widgets. Fields are named as the components'
// members; object links are {"$object": path} references (item and title templates too), numbers
// and flags as they are. Missing or malformed fields keep the defaults. A scene's wiring of a
// scroll rect's value-changed event to a widget is written as the widget's field "scrollRect"
// (UIMultiScroller, UIScroller, ReuseList); ScrollBarHideBtn follows its "Target" scrollbar.
#pragma once

namespace ui {

void RegisterListComponentFactories();

}  // namespace ui
