// Paged and nested scrolling.
//
// NestScrollControler is a scroll rect whose drags move its scrollbar directly; when the finger
// lifts it moves at a fixed speed to a page chosen from the length and direction of the swipe.
// A tab bar, two page buttons and a page callback follow the page; a touch blocker is active while
// a page move runs. Paging works on the horizontal scrollbar. Its companion ScrollViewHelper holds
// the authored settings. With fewer than two pages there is no paging: the page distance is 0 and
// both buttons stay hidden.
//
// NestedDrag passes every drag on to another scroll rect while sorting it into one of four
// direction sectors; a drag along its own axis raises event1 (up or left) or event2 (down or
// right) when it ends. NestedDragHelper forwards a scroll rect's drags to a NestedDrag.
#pragma once

#include <functional>
#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/UIEvent.h"
#include "ui/widgets/lists/TabBar.h"

namespace ui {

class ScrollViewHelper;

class NestScrollControler : public platform::ScrollRect {
 public:
  platform::Ref<ScrollViewHelper> svHelper;
  std::vector<float> barIndex;
  float factor = 0.5f;
  int orgIndex = 1;
  int targetIndex = 1;
  float moveSpeed = 0.5f;
  float lerpFactor = 0.6f;
  int childCount = 0;
  bool isHorizontal = true;
  float lastValue = 0;
  bool canDrag = true;
  platform::Ref<platform::SceneObject> againstTouchBg;
  platform::Ref<TabBar> tabBar;
  std::function<void(int)> OnPageChanged;
  float MoveMul = 1;

  bool NeedTween() const { return m_bNeedTween; }
  void SetNeedTween(bool b);
  float LerpFactor() const { return lerpFactor; }
  void SetLerpFactor(float f) { lerpFactor = f; }

  // Takes page count, speeds, start page, blocker and tab bar from the companion.
  void SetHelperValue();
  // The page values, then the delayed set of the current page two frame ends later.
  void Init();
  // One step of a page move (each frame while one runs).
  void MoveTo(float dt);
  void SetScrollBarValue(float value);
  void updateUI();
  void OnClickLeft();
  void OnClickRight();
  void SetCanDrag(bool bo) { canDrag = bo; }
  void ScrollMove(platform::Vector2) {}

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  // The creation step: finds the companion and takes its values. Run again when the component
  // starts, since a template sets the companion's fields after both were created.
  void Attach();
  platform::Scrollbar* Bar() const;
  bool m_bNeedTween = false;
};

class ScrollViewHelper : public platform::Component {
 public:
  enum class ParentScrollStyle { Horizontal = 0, Vertical = 1 };

  platform::Ref<NestScrollControler> nestControler;
  ParentScrollStyle Style = ParentScrollStyle::Horizontal;
  platform::ComponentLink<TabBar> tabBar;
  int ChildNum = 0;
  int StarIndex = 0;
  float MoveSpeed = 0.5f;
  float LerpFactor = 0.6f;
  platform::ComponentLink<platform::Button> LeftBtn;
  platform::ComponentLink<platform::Button> RightBtn;
  platform::Ref<platform::SceneObject> bg;

  void SetNestControler(NestScrollControler* p) { nestControler = p; }
  // Shows the page buttons, hiding the left one at 0 and the right one at 1 (both with at most
  // one page).
  void HideBtn(float value);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

class NestedDrag : public platform::Component,
                   public platform::IBeginDragHandler,
                   public platform::IDragHandler,
                   public platform::IEndDragHandler {
 public:
  // Each value is the bearing (degrees clockwise from up) at which the sector begins.
  enum class Direction { Left = 245, Right = 65, Up = 295, Down = 115 };

  platform::ComponentLink<platform::ScrollRect> anotherScrollRect;
  bool thisIsUpAndDown = true;
  platform::UIEvent<> event1;  // up or left
  platform::UIEvent<> event2;  // down or right
  Direction dragDirection = Direction::Up;
  float angle = 0;
  bool isAvoid = false;

  // The bearing of a movement: up 0 (a movement straight up, or none, gives 360), right 90,
  // down 180, left 270.
  static float Bearing(platform::Vector2 m);
  static Direction SectorOf(float bearing);

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

class NestedDragHelper : public platform::Component,
                         public platform::IBeginDragHandler,
                         public platform::IDragHandler,
                         public platform::IEndDragHandler {
 public:
  platform::Ref<platform::ScrollRect> thisScrollRect;
  platform::ComponentLink<NestedDrag> HelpTag;

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
};

}  // namespace ui
