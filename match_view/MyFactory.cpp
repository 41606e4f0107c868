/*
 * Keeps the scene objects of the 2D view and wraps them in the models the engine asks for.
 * SetEngineStart has to come first: it stores the host and fills the pool with hidden tokens, then
 * makes the ball and its shadow. A new player model takes a token out of hideObjList into
 * useObjList, and RecycleObj brings it back. In 3D mode the engine gets an adapter around the 2D
 * model instead of the model itself.
 */
#include "match_view/MyFactory.h"

#include <algorithm>

#include "app/log/AppLog.h"
#include "match_view/EngineStart.h"
#include "match_view/TobraBall.h"
#include "match_view/TobraPlayer.h"
#include "match_view/stage3d/Adapters.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/Text.h"

namespace matchview {
namespace {

// Removes the first entry that points to o and tells whether there was one. A null o would match
// the entry of a dead object, so RecycleObj tests for null first.
bool RemoveRef(std::vector<platform::Ref<platform::SceneObject>>& list, platform::SceneObject* o) {
  auto it = std::find_if(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Copies out the pointers of the objects still alive, so a caller can work through them without
// touching the Ref list.
template <class T>
std::vector<T*> Live(const std::vector<platform::Ref<T>>& refs) {
  std::vector<T*> out;
  for (const auto& r : refs) {
    if (T* p = r.Get()) out.push_back(p);
  }
  return out;
}

}  // namespace

MyFactory::MyFactory(MyFactorySettings settings) : m_kSettings(std::move(settings)) {}

platform::SceneObject* MyFactory::TokenParent() {
  if (platform::SceneObject* root = GetObject().Find("2dRoot")) return root;
  if (!m_bWarnedParent) {
    m_bWarnedParent = true;
    app::applog::Warning("MyFactory: the view has no child 2dRoot; tokens go under " +
                         GetObject().Name());
  }
  return &GetObject();
}

platform::SceneObject* MyFactory::CreateObj(const std::shared_ptr<platform::ObjectTemplate>& tmpl,
                                            const char* what) {
  if (!tmpl) {
    app::applog::Warning(std::string("MyFactory: no ") + what + " template");
    return nullptr;
  }
  platform::SceneObject* obj = tmpl->Instantiate(GetWorld());
  if (obj == nullptr) return nullptr;
  // The parent comes first, so that the local scale of 1 set below counts relative to it.
  obj->SetParent(TokenParent(), true);
  obj->GetTransform().SetPosition({0, 0, 0});
  obj->GetTransform().SetLocalScale({1, 1, 1});
  return obj;
}

platform::SceneObject* MyFactory::CreatPlayerObj() {
  platform::SceneObject* obj = CreateObj(m_kSettings.PlayerObj, "PlayerObj");
  if (obj == nullptr) return nullptr;
  platform::SceneObject* textObj = obj->Find("Text");
  platform::Text* text = textObj ? textObj->GetComponent<platform::Text>() : nullptr;
  // Listed apart from the token, so that RotNumText turns the numbers of hidden tokens too. A
  // token without a "Text" child is still returned.
  if (text != nullptr) playerTextList.emplace_back(text);
  return obj;
}

void MyFactory::SetEngineStart(EngineStart* host) {
  mEngineStart = host;
  useObjList.clear();
  hideObjList.clear();
  playerTextList.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    platform::SceneObject* obj = CreatPlayerObj();
    // One failure ends the loop; with no template, going on would log the same warning 50 times.
    if (obj == nullptr) break;
    obj->SetActive(false);
    hideObjList.emplace_back(obj);
  }
  // A shadow or ball still alive from an earlier call is kept, not made twice.
  if (!mBallShadowObj) mBallShadowObj = CreateObj(m_kSettings.ShadowObj, "ShadowObj");
  if (platform::SceneObject* shadow = mBallShadowObj.Get()) shadow->SetActive(false);
  if (!mBallObj) mBallObj = CreateObj(m_kSettings.BallObj, "BallObj");
  if (platform::SceneObject* ball = mBallObj.Get()) ball->SetActive(false);
}

platform::SceneObject* MyFactory::GetPlayerObj() {
  // When all 50 tokens are out, the 51st is built here; once recycled, it stays in the pool.
  if (hideObjList.empty()) {
    platform::SceneObject* obj = CreatPlayerObj();
    if (obj == nullptr) return nullptr;
    useObjList.emplace_back(obj);
    // Moves the shadow and then the ball behind the new token in the sibling order, as when
    // SetEngineStart made them after the pool.
    if (platform::SceneObject* shadow = mBallShadowObj.Get()) shadow->SetAsLastSibling();
    if (platform::SceneObject* ball = mBallObj.Get()) ball->SetAsLastSibling();
    return obj;
  }
  platform::SceneObject* obj = hideObjList.front().Get();
  hideObjList.erase(hideObjList.begin());
  if (obj == nullptr) return nullptr;
  obj->SetActive(true);
  useObjList.emplace_back(obj);
  return obj;
}

std::shared_ptr<Tobra::PlayerModel> MyFactory::CreateAPlayerModel() {
  auto token = std::make_shared<TobraPlayer>(GetPlayerObj());
  token->SetMyFactory(this);
  if (EngineStart* host = mEngineStart.Get()) host->AddPlayer(token);
  if (!EngineStart::USE_3D) return token;
  auto adapter = std::make_shared<PM>(token);
  // The link back to the adapter is weak, so the token does not keep its own wrapper alive.
  token->ThreeDPm = adapter;
  return adapter;
}

std::shared_ptr<Tobra::BallModel> MyFactory::CreateABallModel() {
  if (platform::SceneObject* shadow = mBallShadowObj.Get()) shadow->SetActive(true);
  if (platform::SceneObject* ball = mBallObj.Get()) ball->SetActive(true);
  auto token = std::make_shared<TobraBall>(mBallShadowObj.Get(), mBallObj.Get());
  token->SetMyFactory(this);
  if (EngineStart* host = mEngineStart.Get()) host->AddBall(token);
  if (!EngineStart::USE_3D) return token;
  auto adapter = std::make_shared<BA>(token);
  token->ThreeDBa = adapter;
  return adapter;
}

void MyFactory::RotNumText(float angle) {
  for (platform::Text* t : Live(playerTextList)) t->GetTransform().SetEulerAngles({0, 0, angle});
}

void MyFactory::RecycleObj(platform::SceneObject* obj) {
  // Only a token listed as in use goes back, so recycling it twice cannot put it in the pool twice
  // and hand it to two players.
  if (obj == nullptr || !RemoveRef(useObjList, obj)) return;
  obj->SetActive(false);
  hideObjList.emplace_back(obj);
}

std::vector<platform::SceneObject*> MyFactory::UsedObjects() const { return Live(useObjList); }
std::vector<platform::SceneObject*> MyFactory::HiddenObjects() const { return Live(hideObjList); }
std::vector<platform::Text*> MyFactory::NumberTexts() const { return Live(playerTextList); }

void MyFactory::OnDestroy() {
  for (platform::SceneObject* o : Live(useObjList)) o->Destroy();
  useObjList.clear();
  for (platform::SceneObject* o : Live(hideObjList)) o->Destroy();
  playerTextList.clear();
  hideObjList.clear();
  if (platform::SceneObject* ball = mBallObj.Get()) ball->Destroy();
  if (platform::SceneObject* shadow = mBallShadowObj.Get()) shadow->Destroy();
}

void MyFactory::RegisterFactory() {
  platform::ComponentFactories::Register(
      "MyFactory",
      [](platform::SceneObject& o, const nlohmann::json& d,
         const platform::TemplateContext& c) -> platform::Component* {
        MyFactorySettings s;
        s.PlayerObj = c.GetAsset<platform::ObjectTemplate>(d, "PlayerObj");
        s.BallObj = c.GetAsset<platform::ObjectTemplate>(d, "BallObj");
        s.ShadowObj = c.GetAsset<platform::ObjectTemplate>(d, "ShadowObj");
        return o.AddComponent<MyFactory>(std::move(s));
      });
}

}  // namespace matchview
