// Page widgets.
//
// PageView turns a horizontal scroll rect into a pager: the content is sized to a number of equal
// pages, a released drag glides to the nearest stop (thrown further by `sensitivity`), arrow steps
// and script calls page with or without a glide. In loop mode the first and last stops are copies
// of the last and first real pages: a glide ending on one jumps to its real page. A tab bar and a
// row of toggles follow the page.
//
// autoScrollPanel slides a two-page panel by one UI-root width and back, a touch blocker shown
// during the slide. PageMoveScroll counts its scroll rect's pages.
#pragma once

#include <functional>
#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Toggle.h"
#include "ui/widgets/lists/TabBar.h"

namespace ui {

class PageView : public platform::Component,
                 public platform::IBeginDragHandler,
                 public platform::IEndDragHandler {
 public:
  platform::Ref<platform::ScrollRect> rect;
  float width = 0;
  int count = 0;
  std::vector<float> posList;
  int currentPageIndex = -1;
  float targethorizontal = 0;
  float startTime = 0;
  float smooting = 4;
  float sensitivity = 0;
  float startDragHorizontal = 0;
  bool isDrag = false;
  bool stopMove = true;
  bool inited = false;
  bool isloop = false;
  bool autoInit = false;
  int initCount = 0;
  bool initloop = true;
  int initIndex = -1;
  platform::ComponentLink<TabBar> tabBar;
  std::vector<platform::ComponentLink<platform::Toggle>> toggles;
  std::function<void(int)> OnPageChanged;
  std::function<void(int)> OnPageTouched;

  void resetPageView(int pagecount, bool loop);
  void pageTo(int index, bool anim);
  void scrollLeft();
  void scrollRight();
  void MovingToIndex(int index);
  void SetPageIndex(int index);
  void SetTabIndex(int index);
  void ResetTabBar(int count);

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  float Position() const;
  void SetPosition(float f);
  void GlideTo(int stop);
  int Stops() const { return static_cast<int>(posList.size()); }
};

class autoScrollPanel : public platform::Component {
 public:
  using gestureDelegate = std::function<void()>;

  platform::Ref<platform::RectTransform> uiRoot;
  float width = 0;
  platform::Ref<platform::SceneObject> bg;
  gestureDelegate onMoveToLeftEvent;
  gestureDelegate onMoveToRightEvent;
  std::function<void()> tweenCallBack;

  // Takes the width of the UI root ("UIRoot") and gives it to every child of the panel.
  void SetPanelSize();
  void MoveToLeft();
  void MoveToRight();
  void ToLeft();
  void ToRight();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  void Slide(float x);
  platform::Tween m_kTween;
};

class PageMoveScroll : public platform::Component {
 public:
  bool needScriptToInit = false;
  platform::Ref<platform::ScrollRect> mScrollRect;
  int count = 0;

  void Init();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

}  // namespace ui
