// Immediate-mode line drawing for post-render code: a batch is begun, coloured, its vertices
// emitted in pairs (one line per pair) and ended, with the matrix state saved and restored
// around it. Headless, the batches of the current frame are recorded per camera, so what was
// drawn can be checked; the record is emptied when the frame's cameras start to render.
// One recorder per World (ImmediateLines::Of).
#pragma once

#include <string>
#include <vector>

#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"

namespace platform {

class Camera;
class World;

class ImmediateLines {
 public:
  struct Batch {
    std::string strCamera;  // name of the camera's object ("" outside a camera's post-render)
    int iCameraId = 0;      // the camera's instance id (0 outside a camera's post-render)
    Color kColor;
    std::vector<Vector3> vertices;
    bool bMatrixBalanced = true;  // every matrix state saved in the batch was restored in it
  };

  explicit ImmediateLines(World& world);
  static ImmediateLines& Of(World& world);

  void Begin();
  void SetColor(Color c);
  void Vertex(Vector3 v);
  void PushMatrix();
  void PopMatrix();
  void End();

  // Batches ended in this frame (since the cameras began to render).
  const std::vector<Batch>& Frame() const { return m_kFrame; }

  // Called by the camera loop.
  void BeginFrame() { m_kFrame.clear(); }
  void SetCurrentCamera(const Camera* pCamera);

 private:
  std::vector<Batch> m_kFrame;
  Batch m_kOpen;
  bool m_bOpen = false;
  int m_iMatrixDepth = 0;
  int m_iBatchDepth = 0;  // the depth when the open batch began
  Color m_kColor = Color::White();
  std::string m_strCamera;
  int m_iCamera = 0;
};

}  // namespace platform
