// Components that extend single UI elements: a press animation, a toggle's on and off events, a
// radial layout turned by dragging, a raw image drawing a mesh asset, an image fitted to its
// sprite's packed size, and the flow-light driver.
#pragma once

#include <memory>

#include "platform_api/assets/Material.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/UIEvent.h"

namespace ui {

// While pressed, the element takes targetValue as its local position or scale.
class ClickAnimation : public platform::Component,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler {
 public:
  enum class AnimType { LOCALPOSITION = 0, SCALE = 1 };
  AnimType animType = AnimType::LOCALPOSITION;
  platform::Vector3 targetValue{0, 0, 0};
  platform::Vector3 oldValue{0, 0, 0};

  void OnPointerDown(platform::PointerEventData&) override { Set(targetValue); }
  void OnPointerUp(platform::PointerEventData&) override { Set(oldValue); }

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  void Set(platform::Vector3 v);
};

// A toggle's value change as one of two events.
class UIToggleExtension : public platform::Component {
 public:
  platform::UIEvent<> OnToggleON;
  platform::UIEvent<> OnToggleOFF;
  // Logs "OnValueChanged:True" or "...False", then raises the matching event.
  void OnValueChanged(bool isOn);
  void TestToggleOn() {}
  void TestToggleOff() {}

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

// Children on a circle: child i at StartAngle + i (MaxAngle - MinAngle) / n degrees, fDistance
// from the centre; dragging turns the layout (children keep their orientation on screen).
class RadialLayout : public platform::LayoutGroup,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
 public:
  float fDistance = 0;
  float MinAngle = 0;
  float MaxAngle = 0;
  float StartAngle = 0;
  platform::Ref<platform::Camera> m_eventCamera;
  platform::Vector2 m_localPos{0, 0};
  float m_curAngle = 0;

  void CalculateRadial();
  void StartLerp(float angle);
  float GetAngleFromMousePoint();
  static float calcPos(platform::Vector2 p1, platform::Vector2 p2);
  void SetDraggedRotation(platform::PointerEventData& eventData);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
};

// A raw image drawing a mesh asset: its vertices times scaleFactor, its colours (white when the
// mesh has fewer than vertices) and uvs ((1, 1) past the mesh's uvs), triangles last to first with
// reversed winding.
class MeshImage : public platform::RawImage {
 public:
  std::shared_ptr<platform::Mesh> mesh;
  int scaleFactor = 1;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnPopulateMesh(platform::UiMesh& kMesh) override;
};

// Rescales an image (or its layout element) by the ratio of its preferred size to its sprite's
// packed rectangle whenever its material changes.
class TightImage : public platform::Component {
 public:
  platform::ComponentLink<platform::Image> img;
  platform::ComponentLink<platform::LayoutElement> layEle;
  platform::Vector3 _v3Origin{1, 1, 1};

  // Records the size or scale before any fit and starts listening, once the linked components
  // exist (the factory calls it once the links are set, OnCreate for links set before; a template
  // whose image or layout element comes later binds when it starts).
  void Bind();
  void Fit();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override { Bind(); }
  void OnStart() override { Bind(); }

 private:
  bool m_bBound = false;
};

// Drives a flow-light material: a band sweeps for 1 / speed seconds (routine "SlowLight") when it
// starts and every 3 seconds after.
class flowc : public platform::Component {
 public:
  platform::Color color{1, 0.9215686f, 0.0156863f, 1};
  float power = 0.55f;
  float speed = 1;
  float largeWidth = 0.003f;
  float littleWidth = 0.0003f;
  float length = 0.1f;
  float skewRadio = 0.2f;
  float moveTime = 0;
  float widthRate = 1, heightRate = 1;
  float xOffsetRate = 0, yOffsetRate = 0;
  bool bScrollMask = true;
  float fMainAlpha = 1;
  float moveTime1 = 0;
  float endMoveTime = 0;
  platform::Ref<platform::Graphic> graph;
  std::shared_ptr<platform::Material> originMat;

  void SetShader();
  void OnWaitAnim(float time);
  // Sets up the material (OnCreate runs it; the factory again after authored values).
  void Init();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override { Init(); }
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  friend struct FlowRoutine;
};

}  // namespace ui
