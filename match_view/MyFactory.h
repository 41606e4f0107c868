// The view factory of the 2D match view: a pool of player token objects under the view's child
// "2dRoot", one ball and one shadow object, and the engine's player and ball models made on
// them (TobraPlayer, TobraBall). The host registers it with its facade as "RuqFactory".
#pragma once

#include <memory>
#include <vector>

#include "match_engine/facade/EntityFactory.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace platform {
class Text;
}

namespace matchview {

class EngineStart;

struct MyFactorySettings {
  std::shared_ptr<platform::ObjectTemplate> PlayerObj;
  std::shared_ptr<platform::ObjectTemplate> BallObj;
  std::shared_ptr<platform::ObjectTemplate> ShadowObj;
};

class MyFactory : public platform::Component, public Tobra::EntityFactory {
 public:
  // Token objects made when the host is set, so a match instantiates nothing while it plays.
  static constexpr int kPoolSize = 50;

  explicit MyFactory(MyFactorySettings settings = {});

  void SetEngineStart(EngineStart* host);
  std::shared_ptr<Tobra::PlayerModel> CreateAPlayerModel() override;
  std::shared_ptr<Tobra::BallModel> CreateABallModel() override;
  // World rotation (0, 0, angle) on every shirt-number text.
  void RotNumText(float angle);
  void RecycleObj(platform::SceneObject* obj);
  void RecycleBallObj(platform::SceneObject*) {}
  void RecycleBallShadowObj(platform::SceneObject*) {}

  std::vector<platform::SceneObject*> UsedObjects() const;
  std::vector<platform::SceneObject*> HiddenObjects() const;
  std::vector<platform::Text*> NumberTexts() const;
  platform::SceneObject* BallObject() const { return mBallObj.Get(); }
  platform::SceneObject* ShadowObject() const { return mBallShadowObj.Get(); }

  static void RegisterFactory();

 protected:
  void OnDestroy() override;

 private:
  platform::SceneObject* CreatPlayerObj();
  platform::SceneObject* CreateObj(const std::shared_ptr<platform::ObjectTemplate>& tmpl,
                                   const char* what);
  platform::SceneObject* GetPlayerObj();
  platform::SceneObject* TokenParent();

  MyFactorySettings m_kSettings;
  std::vector<platform::Ref<platform::SceneObject>> useObjList;
  std::vector<platform::Ref<platform::SceneObject>> hideObjList;
  std::vector<platform::Ref<platform::Text>> playerTextList;
  platform::Ref<platform::SceneObject> mBallObj;
  platform::Ref<platform::SceneObject> mBallShadowObj;
  platform::Ref<EngineStart> mEngineStart;
  bool m_bWarnedParent = false;
};

}  // namespace matchview
