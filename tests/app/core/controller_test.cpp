// Message delivery: receiver order, repeated names, removal, nested sends, destroyed receivers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Controller.h"
#include "app/core/Message.h"

namespace app {
namespace {

// Records "<id>:<message>" into a shared journal and runs an optional action per message.
class Recorder : public ICommand {
 public:
  Recorder(std::string id, std::vector<std::string>* journal)
      : m_id(std::move(id)), m_journal(journal) {}
  void OnMessage(IMessage& message) override {
    m_journal->push_back(m_id + ":" + message.Name());
    if (m_action) m_action(message);
  }
  std::function<void(IMessage&)> m_action;
  void Expire() { ExpireReceiverHandle(); }

 private:
  std::string m_id;
  std::vector<std::string>* m_journal;
};

using Journal = std::vector<std::string>;

TEST(Controller, DeliversInFirstRegistrationOrderExactNamesOnly) {
  Controller c;
  Journal j;
  Recorder a("a", &j), b("b", &j), d("d", &j);
  c.RegisterCommands(b, {"Go"});
  c.RegisterCommands(a, {"Go", "Other"});
  c.RegisterCommands(d, {"go"});
  c.RegisterCommands(b, {"Other"});  // b keeps its place ahead of a
  Message go("Go"), other("Other"), none("Nobody");
  c.ExecuteCommand(go);
  c.ExecuteCommand(other);
  c.ExecuteCommand(none);
  EXPECT_EQ(j, (Journal{"b:Go", "a:Go", "b:Other", "a:Other"}));
}

TEST(Controller, RepeatedNamesAndRemoval) {
  Controller c;
  Journal j;
  Recorder a("a", &j), b("b", &j);
  // A first registration keeps repeats; a later one adds only names not yet held.
  c.RegisterCommands(a, {"A", "A"});
  c.RegisterCommands(a, {"A", "B", "B"});
  EXPECT_EQ(c.CommandsOf(a), (std::vector<std::string>{"A", "A", "B"}));
  Message ma("A");
  c.ExecuteCommand(ma);
  EXPECT_EQ(j, (Journal{"a:A"})) << "registered twice, received once";

  c.RemoveCommands(a, {"A"});
  c.ExecuteCommand(ma);
  EXPECT_EQ(j.size(), 2u) << "one removal leaves the repeated name";
  c.RemoveCommands(a, {"A", "B"});
  c.RemoveCommands(b, {"A"});  // no entry: nothing
  c.ExecuteCommand(ma);
  EXPECT_EQ(j.size(), 2u);
  EXPECT_TRUE(c.CommandsOf(a).empty());

  // The emptied entry keeps its place: a re-registered a still comes before b.
  c.RegisterCommands(b, {"A"});
  c.RegisterCommands(a, {"A"});
  c.ExecuteCommand(ma);
  EXPECT_EQ(j, (Journal{"a:A", "a:A", "a:A", "b:A"}));
}

TEST(Controller, NestedSendCompletesBeforeOuterGoesOn) {
  Controller c;
  Journal j;
  Recorder first("1", &j), second("2", &j), third("3", &j), late("late", &j);
  first.m_action = [&](IMessage&) {
    Message inner("Inner");
    c.ExecuteCommand(inner);
    c.RegisterCommands(late, {"Outer"});  // takes effect from the next dispatch
  };
  c.RegisterCommands(first, {"Outer"});
  c.RegisterCommands(second, {"Inner"});
  c.RegisterCommands(third, {"Outer", "Inner"});
  Message outer("Outer");
  c.ExecuteCommand(outer);
  EXPECT_EQ(j, (Journal{"1:Outer", "2:Inner", "3:Inner", "3:Outer"}));
  j.clear();
  first.m_action = nullptr;
  c.ExecuteCommand(outer);
  EXPECT_EQ(j, (Journal{"1:Outer", "3:Outer", "late:Outer"}));
}

TEST(Controller, DestroyedReceiverIsSkipped) {
  Controller c;
  Journal j;
  Recorder a("a", &j);
  auto b = std::make_unique<Recorder>("b", &j);
  Recorder d("d", &j);
  c.RegisterCommands(a, {"M"});
  c.RegisterCommands(*b, {"M"});
  c.RegisterCommands(d, {"M"});
  // a destroys b in the middle of the dispatch that already collected it.
  a.m_action = [&](IMessage&) { b.reset(); };
  Message m("M");
  c.ExecuteCommand(m);
  EXPECT_EQ(j, (Journal{"a:M", "d:M"}));

  // A receiver that expired its handle (a destroyed component) is skipped too, and a fresh
  // registration starts a new entry at the end.
  a.m_action = nullptr;
  a.Expire();
  j.clear();
  c.ExecuteCommand(m);
  EXPECT_EQ(j, (Journal{"d:M"}));
  c.RegisterCommands(a, {"M"});
  j.clear();
  c.ExecuteCommand(m);
  EXPECT_EQ(j, (Journal{"d:M", "a:M"}));
}

TEST(Controller, ReceiverErrorReachesTheSender) {
  Controller c;
  Journal j;
  Recorder a("a", &j), b("b", &j);
  a.m_action = [](IMessage&) { throw std::runtime_error("boom"); };
  c.RegisterCommands(a, {"M"});
  c.RegisterCommands(b, {"M"});
  Message m("M");
  EXPECT_THROW(c.ExecuteCommand(m), std::runtime_error);
  EXPECT_EQ(j, (Journal{"a:M"}));
}

struct Custom {
  int m_iValue;
};

TEST(Message, ToStringAndFields) {
  struct Case {
    Message msg;
    std::string text;
  };
  Case cases[] = {
      {Message("StartUp"), "Notification Name: StartUp\nBody:null\nType:null"},
      {Message("A", std::string("text")), "Notification Name: A\nBody:text\nType:null"},
      {Message("A", 42, std::string("t")), "Notification Name: A\nBody:42\nType:t"},
      {Message("A", 0.5, std::string("")), "Notification Name: A\nBody:0.5\nType:"},
      {Message("A", true), "Notification Name: A\nBody:True\nType:null"},
      {Message("A", Custom{1}),
       "Notification Name: A\nBody:app::(anonymous namespace)::Custom\nType:null"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.msg.ToString(), c.text);

  Message m("Name");
  EXPECT_FALSE(m.Body().has_value());
  EXPECT_FALSE(m.Type().has_value());
  m.SetBody(std::string("b"));
  m.SetType(std::string("t"));
  EXPECT_EQ(std::any_cast<std::string>(m.Body()), "b");
  EXPECT_EQ(*m.Type(), "t");
}

}  // namespace
}  // namespace app
