// The turnplate: a carousel of UI items placed by four authored curves of one input (horizontal
// and vertical position, scale, depth). One value, the carousel value, moves every item along the
// curves; item i sits at value + its offset, 0.5 being the middle. Drags move the value, a release
// snaps one item to the middle, and arrows, clicks and script calls turn to an item with a short
// linear tween on frame time. The item of highest depth is the centre: it is drawn last and its
// clicks are reported. A tab bar and two arrow buttons follow the current page.
#pragma once

#include <functional>
#include <vector>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "ui/widgets/lists/TabBar.h"

namespace app {
class UICallback;
}

namespace ui {

class Turnplate;
class ScrollViewControl;

// One item of a turnplate. Subclasses override the virtual steps; one overriding OnCreate calls
// TurnItem::OnCreate first.
class TurnItem : public platform::Component {
 public:
  int type = 0;
  bool clickToCenter = true;
  platform::Ref<Turnplate> plate;
  int curveOffSetIndex = 0;
  int curRealIndex = 0;
  float dCurveCenterOffset = 0;
  float depth = 1;
  bool isCenter = false;
  platform::Transform* mTrs = nullptr;

  int CurveOffSetIndex() const { return curveOffSetIndex; }
  int RealIndex() const { return curRealIndex; }
  float CenterOffSet() const { return dCurveCenterOffset; }
  float Depth() const { return depth; }
  bool IsCenter() const { return isCenter; }
  // Stores the flag and calls OnCenter or NotCenter.
  void SetIsCenter(bool b);

  void SetTurnplate(Turnplate* t) { plate = t; }
  // Stores the depth, puts the item at (xValue, yValue) and scales it by scaleValue in x and y.
  void UpdateScrollViewItems(float xValue, float yValue, float scaleValue, float fDepth);

  virtual void OnStar() {}
  virtual void OnCenter() {}
  virtual void NotCenter() {}
  // Turns the owning carousel to this item when clickToCenter is set.
  virtual void OnClickTurnItem();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnStart() override { OnStar(); }
  void CopyItemTo(TurnItem& c) const;
};

// The menus' item: reports itself to its script function while in front and shows its light or
// grey look.
class MyTurnplateItem : public TurnItem {
 public:
  platform::Ref<platform::SceneObject> light;
  platform::Ref<platform::SceneObject> gray;
  bool isActive = true;
  platform::Ref<platform::RawImage> rawImage;
  platform::Ref<app::UICallback> uiCB;
  platform::Ref<platform::CanvasGroup> canvasGroup;

  // Calls the UICallback's function with (type) and shows the front look.
  void OnCenter() override;
  void NotCenter() override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;

 private:
  // Takes the parts added after the item was created.
  void TakeParts();
  void Look(bool bFront);
};

class Turnplate : public platform::Component {
 public:
  using ItemClick = std::function<void(int)>;

  bool isLoop = true;
  int startIndex = 0;
  platform::AnimationCurve XpositionCurve;
  platform::AnimationCurve YpositionCurve;
  platform::AnimationCurve ScaleCurve;
  platform::AnimationCurve DepthCurve;
  platform::ComponentLink<platform::ScrollRect> SR;
  platform::ComponentLink<ScrollViewControl> ScrollControl;
  bool isControl = true;
  float totalWidth = 200;
  float totalHeight = 100;
  float t2cfactor = 1.25f;
  float t2cB = 0.125f;
  float t2cf = 0.8f;
  float dFactor = 0.2f;
  int startCenterIndex = 0;
  float lerpDuration = 0.2f;
  float mCurrentDuration = 0;
  int mCenterIndex = 0;
  bool enableLerpTween = true;
  bool canChangeItem = true;
  platform::Ref<TurnItem> curCenterItem;
  platform::Ref<TurnItem> preCenterItem;
  float originHorizontalValue = 0.1f;
  float curHorizontalValue = 0.5f;
  std::vector<platform::ComponentLink<TurnItem>> listTurnItems;
  ItemClick onItemClick;
  platform::ComponentLink<TabBar> tabBar;
  platform::ComponentLink<platform::Button> btnLeft;
  platform::ComponentLink<platform::Button> btnRight;
  int changeIndex = -1;
  std::function<void(int)> OnItemChanged;
  float factor = 0.001f;

  // Takes the TurnItem of each object (objects without one are skipped); when any was found the
  // width becomes itemWidth per object and the carousel starts anew.
  void SetItems(const std::vector<platform::SceneObject*>& x, int itemWidth);
  void Reset();
  void JumpToItem(TurnItem* selectItem);
  void SetHorizontalTargetItemIndex(TurnItem* selectItem);
  void OnDragMove(platform::Vector2 delta);
  void OnDragEnd();
  void OnBtnLeftClick();
  void OnBtnRightClick();
  void LerpTweenToTarget(float originValue, float targetValue, bool needTween);
  void ChangePage();
  void UpdateTurnplate(float fValue);
  void TweenViewToTarget(float dt);
  float GetXPosValue(float v, float offset) const;
  float GetYPosValue(float v, float offset) const;
  float GetScaleValue(float v, float offset) const;
  int GetMoveCurveFactorCount(const TurnItem* pre, const TurnItem* next) const;
  static bool Sortdepth(const TurnItem* a, const TurnItem* b) { return a->depth < b->depth; }

  int ItemCount() const { return static_cast<int>(listTurnItems.size()); }
  // Item i of the list (null when missing).
  TurnItem* ItemAt(int i) const;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void SetItemsDepth(std::vector<TurnItem*>& items);
  // Whether the item is one of this carousel's (items of another or a former list are not).
  bool Holds(const TurnItem* item) const;
  int CenterListIndex() const;
  void StepTo(int i);
  // The items of one layout pass, reused.
  std::vector<TurnItem*> m_kPass;
};

}  // namespace ui
