/*
 * Tracks a World's enabled cameras, calls their post-render listeners in the draw phase and
 * converts between screen pixels and world positions. Cameras enter and leave the CameraList
 * service as they are enabled and disabled, and its order is the enabling order. While a camera's
 * listeners run, it is the current camera of ImmediateLines, so line batches they begin carry its
 * name and id. ImmediateLines only records: Begin opens a batch, Vertex fills it and End appends
 * it to the frame.
 */
#include "platform_api/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform_api/log/Console.h"
#include "platform_api/render/ImmediateLines.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The enabled cameras of a World and the draw-phase hook that renders them.
class CameraList {
 public:
  explicit CameraList(World& world) : m_rWorld(world) {
    // The hook captures this, so the list must not move or be destroyed while the hook can still
    // run.
    world.AddFrameHook(FramePhase::Draw, [this] { Render(); });
  }
  void Add(Camera* c) { m_kCameras.emplace_back(c); }
  void Remove(Camera* c) {
    std::erase_if(m_kCameras, [c](const Ref<Camera>& r) { return r.Get() == c || !r; });
  }
  std::vector<Camera*> Live() const {
    // Returns a separate list, so a listener that enables or disables a camera during Render does
    // not disturb the loop over it.
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : m_kCameras) {
      if (Camera* c = r.Get(); c != nullptr && c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
  }

 private:
  void Render() {
    ImmediateLines& lines = ImmediateLines::Of(m_rWorld);
    lines.BeginFrame();
    for (Camera* camera : Live()) {
      // A listener may destroy the camera it is drawing for; this reference reveals that after
      // each call, before the pointer is used again.
      Ref<Camera> alive(camera);
      lines.SetCurrentCamera(camera);
      for (IPostRender* p : camera->GetObject().GetComponents<IPostRender>()) {
        // Null for a listener that is not a Component; such a listener has no enabled state and is
        // called regardless.
        auto* component = dynamic_cast<Component*>(p);
        if (component != nullptr && !component->IsActiveAndEnabled()) continue;
        // A failing listener is logged; the other listeners and cameras still draw.
        try {
          p->OnPostRender(*camera);
        } catch (const std::exception& e) {
          ReportFailure(component, e.what());
        } catch (...) {
          ReportFailure(component, "unknown exception");
        }
        if (!alive) break;
      }
    }
    // Batches begun outside the loop get an empty camera name and id 0.
    lines.SetCurrentCamera(nullptr);
  }

  static void ReportFailure(const Component* pListener, const char* what) {
    const std::string where =
        (pListener != nullptr ? pListener->TypeName() : std::string("IPostRender")) +
        ".OnPostRender";
    Console::LogException(
        where + " threw: " + what,
        pListener != nullptr ? "at " + where + " on '" + pListener->Name() + "'" : std::string());
  }

  World& m_rWorld;
  std::vector<Ref<Camera>> m_kCameras;
};

}  // namespace

Camera* Camera::Main(World& world) {
  // With several tagged cameras the one enabled first wins; null when there is none.
  for (Camera* c : world.Service<CameraList>().Live()) {
    if (c->GetObject().CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) { return world.Service<CameraList>().Live(); }

void Camera::OnEnable() { GetWorld().Service<CameraList>().Add(this); }
void Camera::OnDisable() { GetWorld().Service<CameraList>().Remove(this); }

int Camera::PixelWidth() const { return GetWorld().GetScreen().Width(); }
int Camera::PixelHeight() const { return GetWorld().GetScreen().Height(); }

float Camera::Aspect() const {
  const Screen& s = GetWorld().GetScreen();
  // A screen of zero height would divide by zero, so it counts as square.
  return s.Height() > 0 ? static_cast<float>(s.Width()) / static_cast<float>(s.Height()) : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
  Screen& s = GetWorld().GetScreen();
  // Maps pixels to -1 to 1 across the screen, with y growing upwards: on a width of 800, x = 600
  // gives 0.5.
  const float nx = 2.0f * screenPoint.x / static_cast<float>(s.Width()) - 1.0f;
  const float ny = 2.0f * screenPoint.y / static_cast<float>(s.Height()) - 1.0f;
  const Transform& t = GetTransform();
  const Quaternion rot = t.Rotation();
  if (orthographic) {
    // Orthographic rays are all parallel, so the pixel moves the origin and not the direction.
    const Vector3 local{nx * orthographicSize * Aspect(), ny * orthographicSize, nearClipPlane};
    return Ray(t.Position() + rot * local, rot * Vector3::Forward());
  }
  // Half the height of the view at depth 1; a field of view of 60 degrees gives about 0.577.
  const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
  const Vector3 dir{nx * halfHeight * Aspect(), ny * halfHeight, 1.0f};
  const Vector3 worldDir = (rot * dir).Normalized();
  // The origin uses the unnormalised direction, whose local z is 1, so it lands on the flat near
  // plane for every pixel. The unit direction would put it nearer than that towards the screen
  // edges.
  return Ray(t.Position() + (rot * dir) * nearClipPlane, worldDir);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Screen& s = GetWorld().GetScreen();
  const Transform& t = GetTransform();
  // Undoes the camera's position and rotation but not its scale, so v.z is the depth in world
  // units.
  const Vector3 v = t.Rotation().Inverse() * (world - t.Position());
  float nx = 0.0f;
  float ny = 0.0f;
  if (orthographic) {
    nx = v.x / (orthographicSize * Aspect());
    ny = v.y / orthographicSize;
  } else {
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    // A point level with the camera has no projection; nx and ny stay 0 and the result is the
    // screen centre with depth 0. Behind the camera z is negative and x and y come out mirrored,
    // so callers should check z.
    if (v.z != 0.0f) {
      nx = v.x / (v.z * halfHeight * Aspect());
      ny = v.y / (v.z * halfHeight);
    }
  }
  return {(nx + 1.0f) * 0.5f * static_cast<float>(s.Width()),
          (ny + 1.0f) * 0.5f * static_cast<float>(s.Height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  Screen& s = GetWorld().GetScreen();
  const float nx = 2.0f * screenPoint.x / static_cast<float>(s.Width()) - 1.0f;
  const float ny = 2.0f * screenPoint.y / static_cast<float>(s.Height()) - 1.0f;
  const float depth = screenPoint.z;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * Aspect(), ny * orthographicSize, depth};
  } else {
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    // The view widens in proportion to depth, which makes this the inverse of WorldToScreenPoint
    // for a nonzero depth. At depth 0 every pixel gives the camera's own position.
    local = {nx * halfHeight * Aspect() * depth, ny * halfHeight * depth, depth};
  }
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Component* Camera::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Camera* c = CloneAs<Camera>(kTarget);
  // Settings are carried over one by one, so a new camera field needs its own line here.
  c->fieldOfView = fieldOfView;
  c->nearClipPlane = nearClipPlane;
  c->farClipPlane = farClipPlane;
  c->orthographic = orthographic;
  c->orthographicSize = orthographicSize;
  c->clearFlags = clearFlags;
  c->backgroundColor = backgroundColor;
  c->targetTexture = targetTexture;
  return c;
}

// ---------------------------------------------------------------- ImmediateLines

ImmediateLines::ImmediateLines(World&) {}

ImmediateLines& ImmediateLines::Of(World& world) { return world.Service<ImmediateLines>(); }

void ImmediateLines::SetCurrentCamera(const Camera* pCamera) {
  // Name and id are stored instead of the pointer, so recorded batches do not depend on the camera
  // staying alive.
  m_strCamera = pCamera != nullptr ? pCamera->GetObject().Name() : std::string();
  m_iCamera = pCamera != nullptr ? pCamera->InstanceId() : 0;
}

void ImmediateLines::Begin() {
  // Beginning again without End discards the unfinished batch.
  m_kOpen = Batch{};
  m_iBatchDepth = m_iMatrixDepth;
  m_kOpen.strCamera = m_strCamera;
  m_kOpen.iCameraId = m_iCamera;
  m_kOpen.kColor = m_kColor;
  m_bOpen = true;
}

void ImmediateLines::SetColor(Color c) {
  m_kColor = c;
  // A batch has a single colour, so a change while it is open also applies to vertices already
  // added.
  if (m_bOpen) m_kOpen.kColor = c;
}

void ImmediateLines::Vertex(Vector3 v) {
  if (m_bOpen) m_kOpen.vertices.push_back(v);
}

void ImmediateLines::PushMatrix() { ++m_iMatrixDepth; }

void ImmediateLines::PopMatrix() {
  // This pop undoes a push made before Begin. It has to be noted now, because a later push would
  // hide it: from depth 1, a pop and a push end at 1 again, and End would see no difference.
  if (m_bOpen && m_iMatrixDepth <= m_iBatchDepth) m_kOpen.bMatrixBalanced = false;
  if (m_iMatrixDepth > 0) --m_iMatrixDepth;
}

void ImmediateLines::End() {
  if (!m_bOpen) return;
  // Catches pushes that were not popped within the batch.
  if (m_iMatrixDepth != m_iBatchDepth) m_kOpen.bMatrixBalanced = false;
  m_kFrame.push_back(std::move(m_kOpen));
  m_bOpen = false;
}

}  // namespace platform
