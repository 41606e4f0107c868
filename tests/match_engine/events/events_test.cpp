/*
 * Pins the text form of a payload, the delivery rules of the channel and the base event's firing
 * step. A payload is an EventArgs that the channel hands on as the same shared object; listeners
 * are kept in one list per event type and called in attach order. An event's DoEvent joins the
 * two: it sends its args under the type stored in them, then calls ExEvent, which may send more.
 * NamedListener writes its name to a shared log, so the log's order is the order of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "match_engine/events/Channel.h"
#include "match_engine/events/EventArgs.h"
#include "match_engine/timeline/Match.h"
#include "tests/match_engine/playback_fixtures.h"

namespace Tobra {
namespace {

EventArgs Payload(EventType type, int team, float time, float gameTime) {
  EventArgs a{TeamEnum{team}};
  a.type = type;
  a.time = time;
  a.gameTime = gameTime;
  return a;
}

TEST(EventArgsTest, TextForm) {
  struct Case {
    const char* what;
    EventArgs args;
    const char* text;
  };
  std::vector<Case> cases;
  cases.push_back({"created empty", EventArgs{}, R"({"type":0,"team":0,"time":0,"gameTime":0})"});

  EventArgs start = Payload(EventType::MatchStart, 0, 12.5f, 0);
  start.args = {600000};
  cases.push_back(
      {"text id", start, R"({"type":1,"team":0,"time":12.5,"args":[600000],"gameTime":0})"});

  EventArgs none = Payload(EventType::Pass, 2, 3, 0.3333333f);
  // An empty player list still prints as [], unlike an unset one, which is left out of the text.
  none.playerIds = std::vector<std::string>{};
  cases.push_back({"empty players", none,
                   R"({"type":31,"team":2,"time":3,"players":[],"gameTime":0.3333333})"});

  // Floats print with at most seven significant digits: 12345678 becomes 1.234568E+07, and 0.00001
  // takes the exponent form 1E-05.
  EventArgs pass = Payload(EventType::Pass, 1, 0.00001f, 12345678.0f);
  pass.playerIds = std::vector<std::string>{"88927", "", "103809"};
  pass.args = {100003};
  cases.push_back({"missing id in second place", pass,
                   R"({"type":31,"team":1,"time":1E-05,"players":["88927","","103809"],)"
                   R"("args":[100003],"gameTime":1.234568E+07})"});

  // Negative zero prints as plain 0.
  EventArgs skill = Payload(EventType::Skill, 2, -0.0f, 60.5f);
  skill.playerIds = std::vector<std::string>{"102768"};
  skill.args = {std::string("S1"), 7};
  cases.push_back(
      {"text and number args", skill,
       R"({"type":20,"team":2,"time":0,"players":["102768"],"args":["S1",7],"gameTime":60.5})"});

  // The quote gains a backslash and the single backslash is doubled, so the result stays valid
  // JSON.
  EventArgs odd = Payload(EventType::Goal, 1, 1, 1);
  odd.playerIds = std::vector<std::string>{"a\"b"};
  odd.args = {std::string("x\\y")};
  cases.push_back(
      {"texts escaped", odd,
       R"({"type":28,"team":1,"time":1,"players":["a\"b"],"args":["x\\y"],"gameTime":1})"});

  EventArgs team{TeamEnum::Away};
  cases.push_back({"team constructor", team, R"({"type":0,"team":2,"time":0,"gameTime":0})"});

  for (const Case& c : cases) EXPECT_EQ(c.args.ToString(), c.text) << c.what;
}

// Logs its name before running onNotify, so a listener that throws or changes the channel still
// leaves its entry. The log is held by reference and must outlive the listener.
struct NamedListener : MatchListener {
  NamedListener(std::vector<std::string>& log, std::string name)
      : log(log), name(std::move(name)) {}
  void Notify(EventType, const std::shared_ptr<EventArgs>&) override {
    log.push_back(name);
    if (onNotify) onNotify();
  }
  std::vector<std::string>& log;
  std::string name;
  std::function<void()> onNotify;
};

TEST(ChannelTest, ListenersAreCalledInAttachOrderOncePerAttachment) {
  Channel channel;
  std::vector<std::string> log;
  auto a = std::make_shared<NamedListener>(log, "a");
  auto b = std::make_shared<NamedListener>(log, "b");
  channel.Attach(EventType::Goal, a);
  channel.Attach(EventType::Goal, b);
  channel.Attach(EventType::Goal, a);
  channel.Attach(EventType::Tail, b);

  channel.Notify(EventType::Goal, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  log.clear();
  // Detach removes one attachment, the earliest: a, b, a becomes b, a. Dropping both would leave b
  // alone.
  channel.Detach(EventType::Goal, a);
  channel.Detach(EventType::Goal, std::make_shared<NamedListener>(log, "never attached"));
  channel.Notify(EventType::Goal, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

  log.clear();
  channel.Notify(EventType::Text, nullptr);
  channel.Notify(EventType::Tail, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST(ChannelTest, PayloadIsSharedAndAListenerErrorEndsTheNotification) {
  Channel channel;
  std::vector<std::string> log;
  test::RecordingListener first;
  // The recorder lives on the stack, so its shared_ptr gets a deleter that does nothing.
  auto firstPtr = std::shared_ptr<MatchListener>(&first, [](MatchListener*) {});
  auto failing = std::make_shared<NamedListener>(log, "failing");
  failing->onNotify = [] { throw std::runtime_error("listener failed"); };
  auto later = std::make_shared<NamedListener>(log, "later");
  channel.Attach(EventType::Save, firstPtr);
  channel.Attach(EventType::Save, failing);
  channel.Attach(EventType::Save, later);

  auto payload = std::make_shared<EventArgs>();
  // The exception leaves Notify: the listener before the failing one has been served, and the one
  // after it is not called.
  EXPECT_THROW(channel.Notify(EventType::Save, payload), std::runtime_error);
  ASSERT_EQ(first.heard.size(), 1u);
  EXPECT_EQ(first.heard[0].args, payload);
  EXPECT_EQ(log, (std::vector<std::string>{"failing"}));
}

TEST(ChannelTest, ChangesDuringANotificationApplyToTheNextOne) {
  Channel channel;
  std::vector<std::string> log;
  auto late = std::make_shared<NamedListener>(log, "late");
  auto a = std::make_shared<NamedListener>(log, "a");
  // Runs in the middle of the channel's own notification. Neither change touches the pass in
  // progress: the log reads a after the first call, and late is added by the second, when a is
  // already gone.
  a->onNotify = [&] {
    channel.Attach(EventType::Red, late);
    channel.Detach(EventType::Red, a);
  };
  channel.Attach(EventType::Red, a);
  channel.Notify(EventType::Red, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  channel.Notify(EventType::Red, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

TEST(ChannelTest, EveryTypeHasAListAndOthersAreRejected) {
  Channel channel;
  for (int t = 0; t < kEventTypeCount; ++t) {
    EXPECT_TRUE(channel.Listeners(static_cast<EventType>(t)).empty());
  }
  // These numbers appear in the payload text as the type field, so shifting the enum would change
  // that output.
  EXPECT_EQ(static_cast<int>(EventType::Tail), 48);
  EXPECT_EQ(static_cast<int>(EventType::PassAction), 46);
  // 49 is one past Tail and -1 is below zero; both are refused instead of reaching outside the
  // lists.
  EXPECT_THROW(channel.Notify(static_cast<EventType>(49), nullptr), std::out_of_range);
  EXPECT_THROW(channel.Attach(static_cast<EventType>(-1), nullptr), std::out_of_range);
}

TEST(EventTest, BaseDoEventNotifiesItsTypeThenCallsExEvent) {
  // Process and Text do nothing here, so whatever is heard comes from DoEvent and the ExEvent it
  // calls.
  struct CardEvent : Event {
    void Process(Match&) override {}
    void Text(Match&) override {}
    void ExEvent(Match& match) override {
      match.channel.Notify(EventType::UpdatePlayerStatus, args);
    }
  };
  Match match;
  match.Init(CalculationMode::SingleThread);
  auto listener = std::make_shared<test::RecordingListener>();
  match.AddListener(EventType::Yellow, listener);
  match.AddListener(EventType::UpdatePlayerStatus, listener);

  CardEvent e;
  e.args = std::make_shared<EventArgs>(TeamEnum::Home);
  e.args->type = EventType::Yellow;
  e.DoEvent(match);
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_EQ(listener->heard[0].type, EventType::Yellow);
  EXPECT_EQ(listener->heard[1].type, EventType::UpdatePlayerStatus);
  EXPECT_EQ(listener->heard[1].args, e.args);
  EXPECT_FALSE(e.ToJsonString(match).has_value());
  EXPECT_FALSE(e.ToTextString(match).has_value());

  CardEvent silent;
  // No args were set, so DoEvent has no type to send under and throws logic_error.
  EXPECT_THROW(silent.DoEvent(match), std::logic_error);
}

}  // namespace
}  // namespace Tobra
