// An endless carousel along three curves of one parameter. A fixed number of slots sits at
// curValue + i * interval (the curves repeat with period 1); each slot shows a data index that is
// renumbered as slots wrap, so a few slots show a long list. The slot at the depth curve's peak is
// the centre. The carousel snaps to rest positions after a drag, glides or jumps to a data index
// and stays within the borders of the reachable list. Motion runs on the fixed step.
#pragma once

#include <functional>
#include <vector>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/PointerEvents.h"

namespace ui {

class CurveInfiScroll;

// A slot: its indexes, its four callbacks, and the drags it forwards to its carousel.
class CurveInfiItem : public platform::Component,
                      public platform::IDragHandler,
                      public platform::IBeginDragHandler,
                      public platform::IEndDragHandler,
                      public platform::ICancelHandler {
 public:
  // Called with (real index, slot index, slot object).
  using VoidDelegate = std::function<void(int, int, platform::SceneObject*)>;

  int RealIndex = 0;
  bool isFirst = true;
  int index = 0;
  VoidDelegate OnUpdateItem;
  VoidDelegate OnGoCenter;
  VoidDelegate OnLeaveCenter;
  VoidDelegate OnClick;
  platform::Ref<CurveInfiScroll> mCIScorll;
  bool isDrag = false;

  // Binds the slot and gives its button one click listener calling OnClick.
  void SetCIScorll(CurveInfiScroll* pScroll);
  void SetIndex(int i);  // also names the object "CurveItem" + i
  int GetIndex() const { return index; }
  void SetRealIndex(int i);  // calls OnUpdateItem
  bool IsCenter() const { return isCenter; }
  // Reports becoming, staying (while isFirst), leaving or staying off (while isFirst) centre.
  void SetIsCenter(bool bCenter);
  void GoCenter();
  void LeaveCenter();
  void SetPos(const platform::Vector3& p);
  void SetScale(const platform::Vector3& s);
  void ReSet() { isFirst = true; }

  void OnDrag(platform::PointerEventData& data) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnCancel(platform::BaseEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  void Report(const VoidDelegate& fn);
  bool isCenter = false;
};

class CurveInfiScroll : public platform::Component, public platform::IBeginDragHandler {
 public:
  enum class ScrollDir { Horizontal = 0, Vertical = 1 };

  bool NeedReBack = false;
  float Speed = 1;
  float Factor = 0.5f;
  platform::AnimationCurve positionCurve;
  platform::AnimationCurve ScaleCurve;
  platform::AnimationCurve DepthCurve;
  ScrollDir Direction = ScrollDir::Horizontal;
  float RangeValue = 1;
  int VisibleItemCount = 0;
  int MaxItemCount = 0;
  float ErrorFloat = 0.005f;
  platform::Ref<platform::SceneObject> Item;
  platform::Ref<platform::SceneObject> ItemParent;
  std::vector<platform::Ref<CurveInfiItem>> itemList;
  platform::Ref<CurveInfiItem> topItem;     // lowest real index
  platform::Ref<CurveInfiItem> bottomItem;  // highest real index
  std::vector<float> keyFramValue;
  platform::Vector3 vec3Pos{1, 1, 1};
  platform::Vector3 vec3Sca{1, 1, 1};
  platform::Vector3 orgVec{1, 1, 1};
  float curValue = 0;
  float realCurValue = 0;
  float interval = 0;
  int centerIndex = -1;
  int noUseNum = 0;
  float minBorder = 0;
  float maxBorder = 0;
  bool isDrag = false;
  bool needTween = false;
  bool needMoving = false;
  bool tweenPlus = true;
  float targetValue = 0;
  std::vector<float> targetRealIndexValue;
  float targetRealCurValue = 0;
  int reBackIndex = -1;
  int setRealCenterIndex = -1;
  bool needReSetCenter = false;
  float targetHeight = 2160;
  float targetWidth = 1080;

  void SetInit(int viewCout, int maxCount);
  void SetNoUseNum(int num) { noUseNum = num; }
  void CreatItems(int viewCount);
  void SetReBack(int value);
  void CloseReBack() { NeedReBack = false; }
  void MovingTo(int realIndex);
  void SetTo(int realIndex);

  void OnBegineDrag(platform::PointerEventData& data);
  void OnBeginDrag(platform::PointerEventData& data) override { OnBegineDrag(data); }
  void OnDrag(platform::PointerEventData& data);
  void OnEndDrag(platform::PointerEventData& data);

  void SetCurValue(float value);
  void UpdateItem();
  void GetCenterItem();
  void CheckNeedTween();
  void Tweennig(float dt);
  void Moving(float dt);

  float getX(int i) const;
  float getY(int i) const;
  float getScaleX(int i) const;
  float getScaleY(int i) const;
  platform::Vector3 getPos(int i) const { return {getX(i), getY(i), 1}; }
  platform::Vector3 getScale(int i) const { return {getScaleX(i), getScaleY(i), 1}; }
  static float GetValue(float v);

  // The centre slot (null before the first centre test).
  CurveInfiItem* CenterItem() const;
  // Slot i (null when missing).
  CurveInfiItem* SlotAt(int i) const;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnFixedUpdate(float dt) override;

 private:
  friend class CurveInfiItem;
  int SlotCount() const;
  float SlotParameter(int i) const { return curValue + static_cast<float>(i) * interval; }
  // Makes slot i from the template when it is missing.
  CurveInfiItem* MakeSlot(int i, platform::SceneObject* pParent);
  int CentreAt(float c, float e) const;
  // One renumbering for a centre change from c to a.
  void Renumber(int a, int c, bool forwardMotion);
  // The renumbering a glide from the jump's start to here would make.
  void RenumberJump();
  void Forward();
  void Backward();
  void SlotBeginDrag();
  void SlotEndDrag();
  float jumpFrom = 0;
  bool wrapForward = true;  // the direction of a snap through the wrap
};

}  // namespace ui
