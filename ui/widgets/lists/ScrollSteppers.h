// Components that move or watch a scrollbar, and two looping list prototypes.
//
// HandbookScrollView: a strip of 12 entries (0..11) that always comes to rest on one entry,
// highlighting its icon, keeping a scrollbar in step and reporting the entry. HandbookClub: left
// and right steps of a scrollbar by one entry of a partly visible list. ScrollViewBtn: buttons
// that glide a scrollbar by a fixed share. ScrollBarHideBtn: a button hidden at its scrollbar's
// end. ScrollMoving: empty. LoopScrollView and LoopScrollRing: lists that rotate their children.
#pragma once

#include <functional>
#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"

namespace ui {

// Its drags come through the EventTriggerListener of its own object, installed when it starts.
class HandbookScrollView : public platform::Component {
 public:
  static constexpr int kLast = 11;
  using VoidDelegate = std::function<void(int index)>;

  platform::ComponentLink<platform::Scrollbar> bar;
  platform::ComponentLink<platform::RectTransform> content;
  float moveOffX = 0;
  int curIndex = -1;
  VoidDelegate onIndexChange;
  std::vector<platform::Ref<platform::SceneObject>> icons;

  void setViewPos();
  void move(bool flag);
  // Glides to entry `index` (not range-checked: an entry outside 0..11 lights no icon).
  void iconTouch(int index);
  void moveCallback();
  void BeginDragEvent() { setViewPos(); }
  void DragEvent() {}
  void EnddragEvent();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  void Glide();
  platform::Tween m_kTween;
};

class HandbookClub : public platform::Component {
 public:
  platform::ComponentLink<platform::Scrollbar> scrollbar;
  int maxCount = 0;
  int showCount = 0;
  float offX = 0;

  void LeftClick();
  void RightClick();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

class ScrollViewBtn : public platform::Component {
 public:
  float moveSpeed = 0.2f;
  float movePre = 0.3f;
  platform::ComponentLink<platform::Button> rightBtn;
  platform::ComponentLink<platform::Button> leftBtn;
  platform::Ref<platform::Scrollbar> sbar;
  bool needTween = false;
  float targeValue = 0;

  void onClickRight();
  void onClickLeft();
  void setChangValue(float value);
  void MoveTo(float dt);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override { MoveTo(dt); }
};

class ScrollBarHideBtn : public platform::Component {
 public:
  enum class BTN_Position { Min = 0, Max = 1 };

  BTN_Position pos = BTN_Position::Min;
  platform::ComponentLink<platform::Scrollbar> Target;

  void OnBarValueChange();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

class ScrollMoving : public platform::Component {
 public:
  Component* CloneInto(platform::SceneObject& kTarget, const platform::CloneMap&) const override {
    return CloneAs<ScrollMoving>(kTarget);
  }
};

// Its end of drag comes through the EventTriggerListener of its own object.
class LoopScrollView : public platform::Component {
 public:
  int thisView = 0;
  int count = 0;
  float width = 0;
  float dragWidth = 0;
  platform::Ref<platform::SceneObject> bottom;
  platform::Ref<platform::SceneObject> content;
  std::vector<platform::Ref<platform::SceneObject>> Views;
  std::vector<platform::Ref<platform::SceneObject>> Buttons;
  platform::Vector3 leftPosition{};
  platform::Vector3 middlePosition{};
  platform::Vector3 rightPosition{};
  platform::Vector3 outPosition{0, 10000, 0};

  // Puts view i in the middle with its neighbours either side; the others out of sight.
  void LayoutAround(int i);
  // The end of a drag: a move past dragWidth turns to the next or previous view.
  void EndDrag();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

// Its drags come through the EventTriggerListener of its own object.
class LoopScrollRing : public platform::Component {
 public:
  platform::Vector2 padding{0, 0};
  float itemWidth = 0;
  float lerpSpeed = 0.8f;
  platform::Ref<platform::ScrollRect> mScrollRect;
  platform::Ref<platform::RectTransform> content;
  platform::Ref<platform::GridLayoutGroup> glg;
  platform::Ref<platform::SceneObject> parent;
  platform::Vector3 pos{};
  platform::Vector2 size{};
  int count = 0;
  float width = 0;
  float tempX = 0;
  float tempPosX = 0;
  int leftnum = 0;
  int rightnum = 0;
  float originValue = 0;
  float curValue = 0.5f;
  bool needTween = false;
  float t = 0;

  // Rotates the first ten children so that the one named "color" + index stands fifth.
  void PutChildInCenter(int index);

  void BeginDrag();
  void Drag();
  void EndDrag();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  platform::Scrollbar* Bar() const;
};

}  // namespace ui
