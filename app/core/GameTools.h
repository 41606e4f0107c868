// Object-tree helpers of the UI toolkit's lists (GameTools.AddChild) and the placeholder
// component LoadTemplate.
#pragma once

#include <memory>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/scene/Component.h"

namespace app {

class GameTools {
 public:
  // A copy of `pTemplate`; with a parent it goes below it keeping its local placement and takes
  // the parent's layer. Null for a null template.
  static platform::SceneObject* AddChild(platform::SceneObject* pParent,
                                         const platform::SceneObject* pTemplate);
};

// A placeholder set in a scene: when it starts it puts a copy of its template where it stands
// (its parent, local position, rectangle size, anchors, pivot, world rotation, local scale,
// sibling place and name) and destroys its own object.
class LoadTemplate : public platform::Component {
 public:
  explicit LoadTemplate(std::shared_ptr<platform::ObjectTemplate> kTemplate = nullptr)
      : m_kTemplate(std::move(kTemplate)) {}
  // Templates and scenes make it by the type name "LoadTemplate", field "template" (an asset
  // reference to an object template).
  static void RegisterFactory();

  std::shared_ptr<platform::ObjectTemplate> m_kTemplate;

 protected:
  void OnStart() override;
};

}  // namespace app
