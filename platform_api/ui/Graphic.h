// Base of the UI graphics (images, raw images, texts): colour, material (none: the UI default),
// whether raycasts hit it, and its mesh: built by OnPopulateMesh, then changed by the mesh
// modifiers (text effects) on the same object, cached until the graphic, its rectangle or a
// modifier changes. A graphic always has a layout rectangle: one is added with it when missing.
#pragma once

#include <memory>
#include <vector>

#include "platform_api/assets/Material.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;

struct UiVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// Triangles over vertices in the rectangle's local space (pivot at the origin).
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from its lower-left and upper-right corners and their uvs.
  void AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 0},
               Vector2 uvMax = {1, 1});
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  int AddVertex(Vector2 p, Color color, Vector2 uv) {
    vertices.push_back({{p.x, p.y, 0.0f}, color, uv});
    return static_cast<int>(vertices.size()) - 1;
  }
};

// A component that changes the mesh of the graphic on its object (outline, gradient).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(UiMesh& mesh) = 0;
};

class Graphic : public Component {
 public:
  Color GetColor() const { return m_kColor; }
  void SetColor(Color c);
  // The material; null means the UI default.
  const std::shared_ptr<Material>& GetMaterial() const { return m_kMaterial; }
  void SetMaterial(std::shared_ptr<Material> material);
  // Fires when the material changes, and when an image's sprite does (the renderer and effects
  // listen).
  UIEvent<>& OnMaterialDirty() { return m_kMaterialDirty; }

  bool RaycastTarget() const { return m_bRaycastTarget; }
  void SetRaycastTarget(bool b) { m_bRaycastTarget = b; }

  // The tint a selectable's transition lays over the colour; the colour drawn is colour x tint.
  Color Tint() const { return m_kTint; }
  void SetTint(Color c);
  Color DrawColor() const { return m_kColor * m_kTint; }

  RectTransform& GetRectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* GetCanvas() const;

  // The mesh, rebuilt when dirty or when the rectangle changed size.
  const UiMesh& GetMesh();
  void SetVerticesDirty() { m_bVerticesDirty = true; }
  int MeshBuildCount() const { return m_iBuilds; }

  // Whether a screen point (seen through pCamera, none for an overlay) falls on this graphic.
  virtual bool Raycast(Vector2 screenPoint, const Camera* pCamera) const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  // The default mesh: the rectangle in the colour.
  virtual void OnPopulateMesh(UiMesh& mesh);
  void SetMaterialDirty() { m_kMaterialDirty.Invoke(); }
  // Copies the Graphic fields into a clone.
  void CopyGraphicTo(Graphic& c) const;

 private:
  Color m_kColor = Color::White();
  Color m_kTint = Color::White();
  std::shared_ptr<Material> m_kMaterial;
  bool m_bRaycastTarget = true;
  UIEvent<> m_kMaterialDirty;
  UiMesh m_kMesh;
  Rect m_kMeshRect;
  bool m_bVerticesDirty = true;
  int m_iBuilds = 0;
};

}  // namespace platform
