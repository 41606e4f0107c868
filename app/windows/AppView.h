// The window host: a View on the root object that takes the five window messages, makes windows
// from templates (at once or over frames), removes them, and tells the panel layering to re-sort
// ("ResortUI") when a window goes below or leaves a node named "UIAttach".
#pragma once

#include <string>

#include "app/core/View.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/SceneObject.h"

namespace app {

class CreateWndData;

class AppView : public View {
 public:
  static constexpr const char* kCanvasRootPath = "UIRoot/CanvasRoot";
  static constexpr const char* kAttachPath = "UIRoot/CanvasRoot/UIAttach";
  static constexpr const char* kPerspectiveAttachPath = "UIRoot_Perspective/UIAttach";

  AppView();

  void OnMessage(IMessage& message) override;
  // Looks the three nodes up below the root object.
  void Init();

  platform::SceneObject* CanvasRooot() const { return m_kCanvasRoot.Get(); }
  platform::SceneObject* UIAttach() const { return m_kUIAttach.Get(); }
  platform::SceneObject* UIAttach_Perspective() const { return m_kUIAttachPerspective.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RemoveUIAttach();
  void CreateLoadingWindow(CreateWndData& data);
  void CreateWindow(const std::shared_ptr<CreateWndData>& data);
  void GetWindowPrefab(CreateWndData& data);

  platform::Ref<platform::SceneObject> m_kCanvasRoot;
  platform::Ref<platform::SceneObject> m_kUIAttach;
  platform::Ref<platform::SceneObject> m_kUIAttachPerspective;
};

}  // namespace app
