// Template factories of the tween components:
//   "TweenHelper" {"noticeProtectTime"}, "YoYoScale" {"bigPercent", "duration"}, "TweenForPop",
//   "ImageWaveSupport", "AnimCurveTarget" {"Curve": <animation curve>},
//   "UIMoveAnimation" {"playMode": 0 All / 1 OneByOne / 2 Delay, "fade", "duration", "delay",
//   "fadeDelay", "itemInfos": [{"rectTransform": {"$object": path}, "startPos": [x, y],
//   "graphics": [{"$object": path}, ...]}]}.
// A malformed field is a warning naming the template; the field keeps its default.
#pragma once

namespace ui {

void RegisterTweenComponentFactories();

}  // namespace ui
