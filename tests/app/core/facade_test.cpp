// The manager registry, the cached accessors, the root object and message delivery through the
// facade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "app/core/AppFacade.h"
#include "app/core/Base.h"
#include "app/core/Manager.h"
#include "app/core/NotiConst.h"
#include "app/core/View.h"
#include "app/log/LogManager.h"

namespace app {

// Records whether it could see itself in the registry while it was being created.
class ProbeManager : public Manager {
 public:
  // Starts true, so a false seen by the test proves that OnCreate ran and found no entry.
  bool m_bFoundItselfOnCreate = true;
  int m_iCreated = 0;

 protected:
  void OnCreate() override {
    ++m_iCreated;
    m_bFoundItselfOnCreate = AppFacade::Instance().GetManager<ProbeManager>() != nullptr;
  }
};

// Never registered here, which lets the test remove a manager the registry does not hold.
class OtherManager : public Manager {};

namespace {

using test::AppWorld;

TEST(Facade, AddGetRemoveManager) {
  AppWorld w;
  AppFacade& f = AppFacade::Instance();
  EXPECT_EQ(f.GetManager<ProbeManager>(), nullptr);
  EXPECT_TRUE(w.Root()->GetComponents<ProbeManager>().empty()) << "GetManager never creates";

  ProbeManager* m = f.AddManager<ProbeManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->m_bFoundItselfOnCreate) << "the creation hook runs before the entry exists";
  EXPECT_EQ(&m->GetObject(), w.Root());
  // A second add hands back the existing instance instead of attaching another component; the
  // count of 1 on the root confirms it.
  EXPECT_EQ(f.AddManager<ProbeManager>(), m);
  EXPECT_EQ(f.GetManager<ProbeManager>(), m);
  EXPECT_EQ(w.Root()->GetComponents<ProbeManager>().size(), 1u);

  f.RemoveManager<OtherManager>();  // not registered: nothing
  f.RemoveManager<ProbeManager>();
  EXPECT_EQ(f.GetManager<ProbeManager>(), nullptr);
  // Removal clears the registry entry at once but only marks the component, so m can still be read
  // here. It leaves the root object during the next frame.
  EXPECT_TRUE(m->IsDestroying());
  w.Frame();
  EXPECT_TRUE(w.Root()->GetComponents<ProbeManager>().empty());
}

TEST(Facade, DestroyedManagerReadsAsMissingAndAccessorsAskAgain) {
  AppWorld w;
  AppFacade& f = AppFacade::Instance();
  EXPECT_EQ(f.LogMgr(), nullptr) << "before start-up registers it";
  LogManager* log = f.AddManager<LogManager>();
  EXPECT_EQ(f.LogMgr(), log);

  log->Destroy();  // destroyed without RemoveManager
  w.Frame();
  // Nobody removed the entry, so the lookup itself has to notice that the component is dead. Only
  // then can AddManager build a replacement.
  EXPECT_EQ(f.GetManager<LogManager>(), nullptr);
  EXPECT_EQ(f.LogMgr(), nullptr);
  LogManager* again = f.AddManager<LogManager>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(f.LogMgr(), again);
}

TEST(Facade, RootObjectByTag) {
  AppWorld w;
  AppFacade& f = AppFacade::Instance();
  EXPECT_EQ(f.AppGameMgr(), w.Root());
  // A new search by tag would no longer find this object, so the match below can only come from
  // the remembered result.
  w.Root()->SetTag("Untagged");
  EXPECT_EQ(f.AppGameMgr(), w.Root()) << "remembered while it lives";

  w.Root()->Destroy();
  w.Frame();
  EXPECT_EQ(f.AppGameMgr(), nullptr);
  EXPECT_EQ(f.AddManager<ProbeManager>(), nullptr) << "no root object, no manager";
  platform::SceneObject* root2 = w.World().CreateObject("GameMain");
  root2->SetTag("GameMain");
  EXPECT_EQ(f.AppGameMgr(), root2);
  ProbeManager* m = f.AddManager<ProbeManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(&m->GetObject(), root2);
}

// Records each delivered message and answers CREATE_WINDOW by sending another command from inside
// the handler, which nests one delivery in another.
class WindowHost : public View {
 public:
  std::vector<std::string> m_kGot;
  void OnMessage(IMessage& message) override {
    m_kGot.push_back(message.Name() + "=" + message.ToString());
    if (message.Name() == NotiConst::CREATE_WINDOW)
      AppFacade::Instance().SendCommand(NotiConst::RESORTING_UI);
  }

 protected:
  void OnCreate() override {
    m_kMsgList = {NotiConst::CREATE_WINDOW, NotiConst::DESTROY_WINDOW};
    // Nothing is registered yet, so this removal must be harmless. The empty list registered last
    // must leave the two names in place, with each message still delivered once.
    RemoveMessages(*this, m_kMsgList);
    RegisterMessages(*this, m_kMsgList);
    RegisterMessages(*this, {});
  }
};

class Sorter : public View {
 public:
  int m_iResorts = 0;
  void OnMessage(IMessage& message) override {
    if (message.Name() == NotiConst::RESORTING_UI) ++m_iResorts;
  }

 protected:
  void OnCreate() override { RegisterMessages(*this, {NotiConst::RESORTING_UI}); }
};

TEST(Facade, SendCommandReachesViewsAtOnce) {
  AppWorld w;
  AppFacade& f = AppFacade::Instance();
  auto* host = w.Root()->AddComponent<WindowHost>();
  auto* sorter = w.World().CreateObject("Panel")->AddComponent<Sorter>();
  // The host receives this and sends RESORTING_UI before returning, so the sorter on another
  // object has counted it by the time SendCommand comes back.
  f.SendCommand(NotiConst::CREATE_WINDOW, std::string("LoginView"));
  ASSERT_EQ(host->m_kGot.size(), 1u);
  EXPECT_EQ(host->m_kGot[0],
            "CreateWindow=Notification Name: CreateWindow\nBody:LoginView\nType:null");
  EXPECT_EQ(sorter->m_iResorts, 1) << "the nested send was delivered inside the call";

  sorter->GetObject().Destroy();
  w.Frame();
  f.SendCommand(NotiConst::RESORTING_UI);  // the destroyed receiver is skipped
  f.SendCommand(NotiConst::DESTROY_WINDOW);
  // The host never registered RESORTING_UI, so only DESTROY_WINDOW raises its count from 1 to 2.
  EXPECT_EQ(host->m_kGot.size(), 2u);
  EXPECT_EQ(&w.Root()->AddComponent<Base>()->facade(), &f);
}

}  // namespace
}  // namespace app
