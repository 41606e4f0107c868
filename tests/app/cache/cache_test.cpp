// The keyed caches, the plain object pool and the scene-object pool.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "tests/app/assets/AssetFixture.h"
#include "app/cache/CacheMgr.h"
#include "app/cache/Pool.h"
#include "app/cache/SceneObjectPool.h"
#include "app/cache/TemplateCache.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/Selectable.h"

namespace app {
namespace {

using test::AppWorld;

struct Box {
  int iArea = 0;
};

class CacheMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { Cache().Reset(); }
  void TearDown() override { Cache().Reset(); }
  static CacheMgr<Box>& Cache() { return CacheMgr<Box>::Instance(); }
  static std::shared_ptr<Box> B(int area) { return std::make_shared<Box>(Box{area}); }
  AppWorld m_w;  // its manual clock is the cache's clock
};

TEST_F(CacheMgrTest, EvictsByAgeStrictlyAndRefreshesOnUse) {
  Cache().AddCache("old", B(1));
  Cache().AddCache("used", B(1));
  Cache().Clear(1, 0);
  EXPECT_EQ(Cache().Count(), 2u) << "in the same second nothing is old";
  m_w.Clock().AdvanceSeconds(1);
  Cache().Clear(1, 0);
  EXPECT_EQ(Cache().Count(), 2u) << "last used at the threshold stays";
  m_w.Clock().AdvanceSeconds(1);
  std::shared_ptr<Box> got;
  ASSERT_TRUE(Cache().TryGetCache("used", got));
  Cache().Clear(1, 0);
  EXPECT_EQ(Cache().Keys(), (std::vector<std::string>{"used"}));
  EXPECT_FALSE(Cache().TryGetCache("old", got));
  Cache().RemoveCache("used");
  EXPECT_EQ(Cache().Count(), 0u);
}

TEST_F(CacheMgrTest, CountStopsThePassAndKeepProtectsNonNullValues) {
  for (int i = 0; i < 25; ++i) Cache().AddCache("k" + std::to_string(i), B(i < 3 ? 100 : 1));
  Cache().AddCache("null", nullptr);
  m_w.Clock().AdvanceSeconds(2);
  // keep protects the first three (area 100); the null value is never offered to it.
  int offered = 0;
  auto keep = [&](const std::shared_ptr<Box>& b) {
    ++offered;
    return b->iArea >= 100;
  };
  Cache().Clear(1, 20, keep);
  // 26 values: visiting k3, k4, ... each removal leaves one fewer; the one that leaves 19 stops.
  EXPECT_EQ(Cache().Count(), 19u);
  EXPECT_EQ(Cache().Keys().front(), "k0");
  EXPECT_EQ(Cache().Keys()[3], "k10") << "k3 to k9 were removed";
  EXPECT_EQ(offered, 10);

  Cache().Reset();
  for (int i = 0; i < 25; ++i) Cache().AddCache("k" + std::to_string(i), B(1));
  m_w.Clock().AdvanceSeconds(2);
  Cache().Clear(1, 20);
  EXPECT_EQ(Cache().Count(), 19u) << "25 old values, none protected: 6 removed";

  Cache().AddCache("fresh", nullptr);
  m_w.Clock().AdvanceSeconds(2);
  Cache().Clear(1, 0, keep);
  EXPECT_EQ(Cache().Count(), 0u) << "a null value is evicted by age even with keep";
}

TEST_F(CacheMgrTest, VisitOrderReusesTheLastFreedPlace) {
  for (const char* k : {"a", "b", "c", "d"}) Cache().AddCache(k, B(1));
  Cache().RemoveCache("b");
  Cache().RemoveCache("d");
  Cache().AddCache("e", B(1));
  Cache().AddCache("f", B(1));
  Cache().AddCache("g", B(1));
  EXPECT_EQ(Cache().Keys(), (std::vector<std::string>{"a", "f", "c", "e", "g"}));
  Cache().AddCache("a", B(2));
  EXPECT_EQ(Cache().Keys().front(), "a") << "replacing keeps the place";
}

TEST(TemplateCache, HoldsTemplatesByName) {
  TemplateCache cache;
  auto t = platform::ObjectTemplate::FromJson(
      nlohmann::json::parse(R"({"name":"W","children":[]})"), "W");
  cache.Set("LoginWnd", t);
  EXPECT_EQ(cache.Get("LoginWnd"), t);
  EXPECT_EQ(cache.Get("Other"), nullptr);
  EXPECT_EQ(cache.Count(), 1u);
}

struct Record : IRecycleableObj {
  int reused = 0;
  int recycled = 0;
  void OnReuse() override { ++reused; }
  void OnRecyle() override { ++recycled; }
};

TEST(Pool, PrefillsReusesAndIgnoresDuplicates) {
  Pool<Record> pool(2);
  EXPECT_EQ(pool.Count(), 2u);
  auto a = pool.Get();
  EXPECT_EQ(a->reused, 1);
  EXPECT_EQ(a->recycled, 0) << "prefilled without OnRecyle";
  auto b = pool.Get();
  auto c = pool.Get();
  EXPECT_EQ(c->reused, 0) << "a new object when empty";
  pool.Recyle(c);
  pool.Recyle(c);
  EXPECT_EQ(c->recycled, 1);
  EXPECT_EQ(pool.Count(), 1u);
  pool.Recyle(a);
  EXPECT_EQ(pool.Get(), c) << "the first pooled object";
  pool.Release();
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_EQ(a->recycled, 1);
}

// Stand-ins for the components a recycled object loses or resets.
struct DragHelper : platform::Component, IPoolRecycleReset {
  bool needClone = false, needAngle = false, cleared = false;
  void OnPoolRecyle() override {
    cleared = true;
    needClone = needAngle = true;
  }
};
struct DragEventListener : platform::Component {};
struct UICallback : platform::Component {};
struct ButtonAudioComponent : platform::Component {};

class SceneObjectPoolTest : public test::AssetWorld {
 protected:
  void SetUp() override {
    SceneObjectPool::RegisterFactory();
    Pack({{"UI/Card.json", R"({"name":"Card","scale":[3,3,3],"components":[{"type":"Button"}]})"}});
    m_pParent = m_w.World().CreateObject("Cards");
    m_pParent->GetTransform().SetLocalPosition({5, 0, 0});
  }
  SceneObjectPool* MakePool(int count, bool async) {
    return m_w.World()
        .CreateObject("PoolHost")
        ->AddComponent<SceneObjectPool>(
            SceneObjectPool::Settings{"UI/Card", count, async, m_pParent});
  }
  platform::SceneObject* m_pParent = nullptr;
};

TEST_F(SceneObjectPoolTest, FillsAtOnceOrOnePerFrame) {
  SceneObjectPool* pool = MakePool(3, false);
  EXPECT_EQ(SceneObjectPool::FormationCardPool(), pool);
  ASSERT_EQ(pool->mCaching.size(), 3u);
  platform::SceneObject* clone = pool->mCaching[0].Get();
  EXPECT_EQ(clone->Name(), "Card(Clone)");
  EXPECT_EQ(clone->Parent(), m_pParent);
  EXPECT_EQ(clone->GetTransform().LocalPosition(), platform::Vector3::Zero());
  EXPECT_EQ(clone->GetTransform().LocalScale(), platform::Vector3::One());

  SceneObjectPool* later = MakePool(2, true);
  EXPECT_EQ(SceneObjectPool::FormationCardPool(), later) << "the pool made last";
  EXPECT_FALSE(later->asynOver);
  EXPECT_EQ(later->mCaching.size(), 1u) << "the first clone in the starting step";
  m_w.Frame();
  EXPECT_EQ(later->mCaching.size(), 2u);
  EXPECT_FALSE(later->asynOver);
  m_w.Frame();
  EXPECT_TRUE(later->asynOver);
  EXPECT_EQ(later->asynCaching.size(), 2u);

  pool->GetObject().Destroy();
  m_w.Frame();
  EXPECT_EQ(SceneObjectPool::FormationCardPool(), later)
      << "a destroyed pool clears only its own place";
  later->GetObject().Destroy();
  m_w.Frame();
  EXPECT_EQ(SceneObjectPool::FormationCardPool(), nullptr);
}

TEST_F(SceneObjectPoolTest, RecycleResetsOrDestroysGetHandsOut) {
  SceneObjectPool* pool = MakePool(1, false);
  platform::SceneObject* pooled = pool->Get();
  EXPECT_TRUE(pool->mCaching.empty());
  platform::SceneObject* fresh = pool->Get();
  ASSERT_TRUE(fresh && fresh != pooled) << "an empty pool clones";
  EXPECT_EQ(fresh->Parent(), m_pParent);

  auto* button = pooled->GetComponent<platform::Button>();
  int persistent = 0, runtime = 0;
  button->OnClick().AddPersistentListener([&] { ++persistent; });
  button->OnClick().AddListener([&] { ++runtime; });
  auto* drag = pooled->AddComponent<DragHelper>();
  pooled->AddComponent<DragEventListener>();
  pooled->AddComponent<UICallback>();
  pooled->AddComponent<ButtonAudioComponent>();
  platform::SceneObject* elsewhere = m_w.World().CreateObject("Elsewhere");
  elsewhere->GetTransform().SetLocalPosition({0, 7, 0});
  pooled->SetParent(elsewhere, true);
  const platform::Vector3 worldPos = pooled->GetTransform().Position();

  pool->Recyle(pooled);
  ASSERT_EQ(pool->mCaching.size(), 1u);
  EXPECT_FALSE(pooled->ActiveSelf());
  EXPECT_EQ(pooled->Parent(), m_pParent);
  EXPECT_EQ(pooled->GetTransform().Position(), worldPos) << "the world placement is kept";
  EXPECT_TRUE(drag->cleared && drag->needClone && drag->needAngle);
  button->OnClick().Invoke();
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0) << "run-time click listeners removed";
  m_w.Frame();
  EXPECT_EQ(pooled->GetComponent<DragEventListener>(), nullptr);
  EXPECT_EQ(pooled->GetComponent<UICallback>(), nullptr);
  EXPECT_EQ(pooled->GetComponent<ButtonAudioComponent>(), nullptr);
  EXPECT_NE(pooled->GetComponent<DragHelper>(), nullptr);

  pool->Recyle(pooled);
  EXPECT_EQ(pool->mCaching.size(), 1u) << "already held";
  pool->Recyle(nullptr);
  const platform::Ref<platform::SceneObject> surplus(fresh);
  pool->Recyle(fresh);
  m_w.Frame();
  EXPECT_FALSE(surplus.IsAlive()) << "a full pool destroys what comes back";

  EXPECT_EQ(pool->Get(), pooled);
  EXPECT_FALSE(pooled->ActiveSelf()) << "the caller shows it";
}

TEST_F(SceneObjectPoolTest, PlacedInASceneByTypeName) {
  auto scene = platform::SceneAsset::FromJson(nlohmann::json::parse(R"({"objects":[
      {"name":"Panel","children":[{"name":"Grid"}],
       "components":[{"type":"SceneObjectPool","ResourcePath":"UI/Card","Count":2,"buildAsyn":false,
                      "targetParent":{"$object":"Panel/Grid"}}]}]})"),
                                              "Formation");
  ASSERT_TRUE(scene);
  scene->Instantiate(m_w.World());
  SceneObjectPool* pool = SceneObjectPool::FormationCardPool();
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->targetParent.Get(), m_w.World().Find("Panel/Grid"));
  EXPECT_EQ(m_w.World().Find("Panel/Grid")->ChildCount(), 2);
}

}  // namespace
}  // namespace app
