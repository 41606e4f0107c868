// The animator simulator: controller assets (decoding and their errors), states, 1D blends,
// trigger and exit transitions with durations, speeds, normalised time, layers, clip events,
// target-matching records, the call log with its fixed-step stamps, and the advance after every
// other component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;
using testing_support::ConsoleCapture;

// Clip lengths chosen so that times come out exact at steps of 1/8 s.
const char* kKeeper = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Back", "type": "trigger"},
                 {"name": "h", "type": "float", "default": 0.5}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"name": "idle", "length": 2}, "loop": true},
    {"name": "Dive", "speed": 2, "blend": {"parameter": "h", "clips": [
        {"name": "high", "length": 3, "threshold": 1}, {"name": "low", "length": 1, "threshold": 0}]}},
    {"name": "Land", "clip": {"name": "land", "length": 0.5}}],
  "transitions": [
    {"from": "Any", "to": "Idle", "trigger": "Back"},
    {"from": "Idle", "to": "Dive", "trigger": "Jump", "duration": 0.25},
    {"from": "Dive", "to": "Land", "exitTime": 1},
    {"from": "Land", "to": "Idle", "exitTime": 1, "duration": 0.125}]
})";

// Two layers; clip events at a looping clip's start and middle, a one-shot clip's end and on
// both children of a blend.
const char* kLayered = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "m", "type": "float"}],
  "states": [
    {"name": "Spin", "loop": true, "clip": {"name": "spin", "length": 1, "events": [
        {"time": 0.5, "function": "Half"}, {"time": 0, "function": "Start"}]}},
    {"name": "Pop", "clip": {"name": "pop", "length": 0.5,
                             "events": [{"time": 0.5, "function": "End"}]}}],
  "transitions": [{"from": "Spin", "to": "Pop", "trigger": "Go"}],
  "layers": [{"name": "Glow", "defaultState": "Dim", "states": [
    {"name": "Pop", "clip": {"name": "glowpop", "length": 1}},
    {"name": "Dim", "loop": true, "clip": {"name": "dim", "length": 2}},
    {"name": "Flash", "blend": {"parameter": "m", "clips": [
        {"name": "hard", "length": 1, "threshold": 1,
         "events": [{"time": 0.25, "function": "Hard"}]},
        {"name": "soft", "length": 1, "threshold": 0,
         "events": [{"time": 0.25, "function": "Soft"}]}]}}]}]
})";

// Records the events it gets and the normalised time of layer 0 at each.
struct EventLog : Component, IAnimationEventReceiver {
  // The name is copied because a string_view need not outlive the call. The time is read back from
  // the animator on the same object, so it shows the state at delivery, not the point in the clip
  // where the event sits.
  bool OnAnimationEvent(std::string_view method) override {
    calls.emplace_back(method);
    times.push_back(
        GetObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime);
    return true;
  }
  // An entry here and the entry of the same index in times belong to one event as long as both
  // lists are cleared together. The later parts of the event test clear only this one and no
  // longer look at times.
  std::vector<std::string> calls;
  std::vector<float> times;
};

// Every text is parsed under one fixed asset path, which the error cases look for in the message.
// Without err the reason goes into a local string and is dropped, so the caller sees only a null
// controller.
std::shared_ptr<AnimatorController> Parse(const std::string& text, std::string* err = nullptr) {
  std::string e;
  auto c = AnimatorController::Parse(text, "anim/test.controller", err ? err : &e);
  return c;
}

// The world owns the objects, so the references handed out by Make stay usable for the length of a
// test. Animators are driven either by calling Advance directly, which leaves the fixed-step count
// at 0, or through World::Step where order and stamps matter.
class AnimatorTest : public ::testing::Test {
 protected:
  // Each call makes a new object, so one test can hold several independent animators, even though
  // all those objects are named K.
  Animator& Make(const char* text = kKeeper) {
    Animator* a = m_world.CreateObject("K")->AddComponent<Animator>();
    a->SetController(Parse(text));
    return *a;
  }
  // The default step of 1/8 s is an exact binary fraction, so repeated steps add up without
  // rounding: Run(a, 20) is exactly 2.5 s.
  static void Run(Animator& a, int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) a.Advance(dt);
  }
  // Declared before the world so that it is constructed first and destroyed last, and is in place
  // during the world's whole life.
  ConsoleCapture m_console;
  World m_world{testing_support::TestWorldOptions()};
};

TEST(AnimatorControllerTest, MalformedAssetsNameTheAssetAndKey) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule, and the expected error names the key by its path with indices, as
  // in states[0].clip.length. The vector case also has an empty states array, yet the parameter's
  // error is the one expected. The last case aims at a state that exists, but only in the base
  // layer: transition targets are looked up within their own layer.
  const Case cases[] = {
      {"not json", "animator controller anim/test.controller: \"\" the text is not a JSON object"},
      {R"({"states": []})", "\"states\" must be a non-empty array"},
      {R"({"states": [{"name": "A"}]})", "\"states[0]\" needs either \"clip\" or \"blend\""},
      {R"({"states": [{"name": "A", "clip": {"name": "a"}}]})",
       "\"states[0].clip.length\" is missing"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": -1}}]})",
       "\"states[0].clip.length\" must not be negative"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}},
                      {"name": "A", "clip": {"name": "b", "length": 1}}]})",
       "\"states[1].name\" repeats the state A"},
      {R"({"states": [{"name": "A", "blend": {"parameter": "p", "clips": [{"name": "a", "length": 1}]}}]})",
       "\"states[0].blend.clips[0].threshold\" is missing"},
      {R"({"parameters": [{"name": "t", "type": "vector"}], "states": []})",
       "\"parameters[0].type\" must be float, int, bool or trigger"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}], "defaultState": "B"})",
       "\"defaultState\" names no state"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "transitions": [{"from": "Any", "to": "B", "exitTime": 1}]})",
       "\"transitions[0].to\" names no state"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "transitions": [{"from": "A", "to": "A", "trigger": "go"}]})",
       "\"transitions[0].trigger\" names no trigger parameter"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "transitions": [{"from": "A", "to": "A"}]})",
       "\"transitions[0]\" needs a \"trigger\" or an \"exitTime\""},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1,
                                         "events": [{"time": 1.5, "function": "F"}]}}]})",
       "\"states[0].clip.events[0].time\" must lie within the clip's length"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1, "events": [{"time": 0}]}}]})",
       "\"states[0].clip.events[0].function\" is missing"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}], "layers": [{}]})",
       "\"layers[0].name\" is missing"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "layers": [{"name": "Base Layer", "states": []}]})",
       "\"layers[0].name\" repeats the layer Base Layer"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "layers": [{"name": "L", "states": []}]})",
       "\"layers[0].states\" must be a non-empty array"},
      {R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}}],
           "layers": [{"name": "L", "states": [{"name": "B", "clip": {"name": "b", "length": 1}}],
                       "transitions": [{"from": "B", "to": "A", "exitTime": 1}]}]})",
       "\"layers[0].transitions[0].to\" names no state"},
  };
  for (const Case& c : cases) {
    std::string err;
    // A refused asset gives no controller at all, not a partly filled one.
    EXPECT_EQ(Parse(c.text, &err), nullptr) << c.text;
    // A substring search, because all rows but the first leave out the leading part of the
    // message. The next check covers the asset's path for those rows.
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_NE(err.find("anim/test.controller"), std::string::npos) << err;
  }
}

TEST(AnimatorControllerTest, StatesHaveFullPathsAndClipsAreListedOnce) {
  auto c = Parse(kKeeper);
  ASSERT_TRUE(c);
  // The index is the position in the states array: Idle is 0, Dive 1 and Land 2.
  EXPECT_EQ(c->FindState("Dive"), 1);
  EXPECT_EQ(c->FindState("Base Layer.Dive"), 1);
  // A state answers to its bare name or its whole path. The tail of a layer name does not count,
  // and a miss gives -1.
  EXPECT_EQ(c->FindState("Layer.Dive"), -1);
  EXPECT_EQ(c->FindState("Dive", 1), -1) << "no such layer";
  std::vector<std::pair<std::string, float>> clips;
  for (const AnimationClipInfo& k : c->Clips()) clips.emplace_back(k.name, k.length);
  // The asset lists high before low, but the blend's children come out by rising threshold (low at
  // 0, high at 1), so low stands first here.
  EXPECT_EQ(clips, (std::vector<std::pair<std::string, float>>{
                       {"idle", 2}, {"low", 1}, {"high", 3}, {"land", 0.5f}}));
}

TEST_F(AnimatorTest, LayersRunApartAndPlayTakesTheFirstLayerHoldingTheState) {
  Animator& a = Make(kLayered);
  // The top-level states form layer 0, named Base Layer, and the entries of the layers array
  // follow it, so one extra layer makes two.
  ASSERT_EQ(a.LayerCount(), 2);
  // The base layer names no default state, so it starts in the first one listed. Glow lists Pop
  // first but names Dim, and the name wins.
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Spin"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Glow.Dim")) << "the layer's default";
  // A layer index out of range, negative included, gives an info without a state and not an error.
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(2).state);
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(-1).state);

  struct Case {
    const char* state;
    int layer;
    float time;
    const char* layer0;  // full paths afterwards
    const char* layer1;
  };
  // The rows run in order on one animator, so each row's expected paths include what earlier rows
  // left behind. With layer -1 the first layer that has the state is taken: Flash exists only on
  // Glow, while Pop exists on both and moves layer 0 only. A full path such as Glow.Dim picks its
  // layer by itself.
  const Case cases[] = {
      {"Flash", -1, 0.25f, "Base Layer.Spin", "Glow.Flash"},  // only the second layer has it
      {"Pop", -1, 0.5f, "Base Layer.Pop", "Glow.Flash"},      // both have it: the first
      {"Pop", 1, 0.75f, "Base Layer.Pop", "Glow.Pop"},
      {"Glow.Dim", -1, 0, "Base Layer.Pop", "Glow.Dim"},
      {"Spin", 1, 0, "Base Layer.Pop", "Glow.Dim"},  // not on that layer: nothing
      {"Spin", 2, 0, "Base Layer.Pop", "Glow.Dim"},
      {"Nowhere", -1, 0, "Base Layer.Pop", "Glow.Dim"},
      {"Spin", 0, 0.125f, "Base Layer.Spin", "Glow.Dim"},
  };
  for (const Case& c : cases) {
    // Play acts at once: the states are read back below with no Advance in between.
    a.Play(c.state, c.layer, c.time);
    const std::string what = std::string(c.state) + "@" + std::to_string(c.layer);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).FullPath(), c.layer0) << what;
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).FullPath(), c.layer1) << what;
  }
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
  // The value holds the start time and the layer that was asked for. The stamp is 0 because no
  // fixed step of the world has run.
  EXPECT_EQ(a.CallLog().back(), (Animator::Call{"Play", "Spin", "0.125 layer 0", 0}));

  // Each layer moves by its own clip's length; the whole part counts the loops done.
  Run(a, 20);  // 2.5 s
  // Spin was last started at 0.125 and lasts 1 s: 0.125 + 2.5 / 1 = 2.625. Dim was started at 0
  // and lasts 2 s: 2.5 / 2 = 1.25.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.625f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 1.25f);
  // A trigger moves the layer whose transitions take it.
  a.SetTrigger("Go");
  // Spin's transition to Pop has no duration, so this single step completes it. Glow has no
  // transitions and stays where it is.
  a.Advance(0.125f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Pop"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Glow.Dim"));

  // The clips playing: a blend's children that carry weight, in threshold order.
  auto names = [&](int layer) {
    // Names are compared instead of the info pointers, so the order of the clips can be checked as
    // plain text.
    std::vector<std::string> out;
    for (const AnimationClipInfo* c : a.GetCurrentAnimatorClipInfo(layer)) out.push_back(c->name);
    return out;
  };
  EXPECT_EQ(names(0), (std::vector<std::string>{"pop"}));
  a.Play("Flash");
  // Only the first pair spells out its type; the other rows are converted to it. At 0.5 both
  // children carry weight, at 0 and 1 only the one whose threshold is met, and 3 is held at the
  // top threshold, so it equals 1.
  for (auto [m, clips] : {std::pair{0.0f, std::vector<std::string>{"soft"}},
                          {0.5f, {"soft", "hard"}},
                          {1.0f, {"hard"}},
                          {3.0f, {"hard"}}}) {
    // The weights follow the parameter directly, so no Advance is needed before asking for the
    // clips.
    a.SetFloat("m", m);
    EXPECT_EQ(names(1), clips) << m;
  }
  EXPECT_TRUE(names(2).empty());
  EXPECT_EQ(a.GetCurrentAnimatorClipInfo(0).front()->events.size(), 1u);
}

TEST_F(AnimatorTest, ClipEventsFireOnceTheAdvanceHasPassedThemInEveryLoop) {
  Animator& a = Make(kLayered);
  // It sits on the animator's own object, which is also where it looks up the animator to read the
  // time.
  EventLog* log = a.GetObject().AddComponent<EventLog>();
  struct Step {
    float dt;
    std::vector<std::string> calls;
    std::vector<float> times;  // layer 0's normalised time as each call saw it
  };
  // An advance covers the span after its old time up to and including its new one. The 2 s step
  // goes from 1.0 to 3.0 and passes 1.5, 2.0, 2.5 and 3.0; the Start at 1.0 was sent by the step
  // before and does not come again. All four calls see 3.0, since events go out after the time has
  // moved. The asset lists Half before Start, so the order here is by time.
  const Step steps[] = {
      {0.25f, {"Start"}, {0.25f}},  // a state's first advance includes its start
      {0.25f, {"Half"}, {0.5f}},    // an event right at the end of the advance
      {0.25f, {}, {}},
      {0.25f, {"Start"}, {1.0f}},  // the next loop
      {2.0f, {"Half", "Start", "Half", "Start"}, {3.0f, 3.0f, 3.0f, 3.0f}},
      {0.0f, {}, {}},
  };
  for (const Step& s : steps) {
    log->calls.clear();
    log->times.clear();
    // The last step, of 0 s, stands exactly on the Start at 3.0 and must not send it a second
    // time.
    a.Advance(s.dt);
    EXPECT_EQ(log->calls, s.calls) << s.dt;
    // Exact comparison of floats works here because all the times are multiples of 1/4.
    EXPECT_EQ(log->times, s.times) << s.dt;
  }

  // A one-shot clip sends once, its end included; a state started at 0.5 sends what is there.
  a.Play("Pop");
  log->calls.clear();
  // Four steps make 0.5 s, the whole of Pop, so End at 0.5 falls exactly on the end of the fourth.
  for (int i = 0; i < 4; ++i) a.Advance(0.125f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"End"}));
  // A whole second more passes beyond the end, and a clip that does not loop must stay silent.
  a.Advance(1.0f);
  EXPECT_EQ(log->calls.size(), 1u);
  // The first advance after Play includes its starting point, so Half at 0.5 is sent although the
  // time never crosses it from below.
  a.Play("Spin", 0, 0.5f);
  log->calls.clear();
  a.Advance(0.125f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Half"}));

  // A blend sends only from the children carrying weight; a speed of 0 sends nothing.
  a.Play("Pop", 0, 2.0f);  // layer 0 quiet: its one event lies behind
  a.Play("Flash");
  log->calls.clear();
  // At 0 only soft carries weight. The step to 0.5 passes the event time 0.25 of both children,
  // but only Soft may be sent.
  a.SetFloat("m", 0.0f);
  a.Advance(0.5f);
  a.Play("Flash");
  // Play has put the blend back to 0, so 0.25 is passed again, now with weight on both children.
  // They send in threshold order, Soft before Hard.
  a.SetFloat("m", 0.5f);
  a.Advance(0.5f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Soft", "Soft", "Hard"}));
  a.Play("Flash");
  // The same restart as before, but at speed 0 the time stays at 0, so the second that follows
  // does not reach 0.25 and the count stays at 3.
  a.SetSpeed(0.0f);
  a.Advance(1.0f);
  EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionWhichBlendsForItsDuration) {
  Animator& a = Make();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_FLOAT_EQ(a.GetFloat("h"), 0.5f) << "the parameter's default";
  // 0.25 s of Idle's 2 s is 0.125.
  Run(a, 2);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

  // Setting a trigger only marks it; the state changes in the next Advance, which also clears the
  // mark.
  a.SetTrigger("Jump");
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  a.Advance(0.125f);
  EXPECT_FALSE(a.IsTriggerSet("Jump")) << "taken by the transition";
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_FALSE(a.IsInTransition(1));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Dive"));
  // In the step that starts a transition the old state still moves, but the new one stays at 0 and
  // the transition's own duration does not count down yet.
  EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Dive at h 0.5 lasts 2 s, played at speed 2: a step of 1/8 s is 1/8 of it.
  a.Advance(0.125f);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  // With low at 1 s and high at 3 s, h 0.5 gives 1 + 0.5 x 2 = 2 s.
  EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).length, 2.0f);
  // Idle goes on while it is blended out: four steps so far are 0.5 s of its 2 s.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  a.Advance(0.125f);
  EXPECT_FALSE(a.IsInTransition(0)) << "a quarter second of transition has passed";
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dive"));
  // Dive keeps the time it gathered as the next state, two steps of 1/8, and does not start over
  // when it becomes the current one.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).state);

  // A trigger no transition of the current state takes stays set.
  a.SetTrigger("Jump");
  // Two steps bring Dive only to 0.5, well short of its exit time, so it is still the state that
  // has no use for Jump.
  Run(a, 2);
  EXPECT_TRUE(a.IsTriggerSet("Jump"));
  a.ResetTrigger("Jump");
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, ExitTransitionsComeAtTheClipsEndAndSpeedsScaleTime) {
  Animator& a = Make();
  a.Play("Dive");
  a.SetFloat("h", 1.0f);  // the high clip: 3 s at state speed 2
  a.SetSpeed(3.0f);
  // 3 s of clip = 4 steps of 1/8 s at 3 x 2.
  Run(a, 3);
  // Each step moves 0.125 x 3 x 2 = 0.75 s of clip, a quarter of its 3 s.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  // This step brings the time to 1. Exit times are compared before a step moves the time, so the
  // transition follows only in the next one.
  a.Advance(0.125f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dive")) << "exit seen in the next step";
  a.Advance(0.125f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Land"));
  EXPECT_FALSE(a.IsInTransition(0)) << "no duration: at once";
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // The speed belongs to the animator and not to the state, so it has to be set back before Land
  // is timed.
  a.SetSpeed(1.0f);
  Run(a, 4);  // Land's 0.5 s
  // Land reached its end in the four steps above, so this one starts the transition. The next step
  // covers its whole 0.125 s.
  a.Advance(0.125f);
  EXPECT_TRUE(a.IsInTransition(0));
  a.Advance(0.125f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // The blend's length follows the float between the thresholds.
  a.Play("Dive");
  // Between the thresholds the length is 1 + 2h, so 0.25 gives 1.5 s. A value below the lowest
  // threshold is held there, so -4 gives the 1 s of the low clip. The length changes with no
  // Advance between.
  for (auto [h, len] : {std::pair{0.0f, 1.0f}, {0.25f, 1.5f}, {1.0f, 3.0f}, {-4.0f, 1.0f}}) {
    a.SetFloat("h", h);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, len) << h;
  }
  // Any-state transitions start from every state.
  a.SetTrigger("Back");
  // Back has no duration, so one step is enough to arrive in Idle.
  a.Advance(0.125f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, WithoutControllerThereIsNoState) {
  Animator* a = m_world.CreateObject("Plain")->AddComponent<Animator>();
  // No controller declares Jump here, yet the trigger is kept, and the Advance that follows leaves
  // it set because nothing takes it.
  a->SetTrigger("Jump");
  a->Advance(1.0f);
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).state);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).FullPath(), "");
  // The path of an info without a state is empty, but an empty name must still not match it.
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName(""));
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->Clips().empty());
  EXPECT_TRUE(a->IsTriggerSet("Jump"));
}

// Sets a trigger in every fixed step; created after the animator but run before it.
struct Kicker : Component {
  // Has to be set before the first fixed step, since OnFixedUpdate uses it unchecked.
  Animator* target = nullptr;
  void OnFixedUpdate(float) override {
    // Read before the trigger is set, so each entry shows how the animator stood at the end of the
    // step before.
    seenInTransition.push_back(target->IsInTransition(0));
    target->SetTrigger("Jump");
  }
  std::vector<bool> seenInTransition;
};

TEST_F(AnimatorTest, AdvancesOncePerFixedStepAfterEveryOtherComponentAndStampsItsLog) {
  m_world.GetTime().SetFixedStep(0.125);
  Animator& a = Make();
  Kicker* k = m_world.CreateObject("Kicker")->AddComponent<Kicker>();
  k->target = &a;
  // No time passes, so no fixed step runs: the list below has exactly one entry after the next
  // Step.
  m_world.Step(0);  // both start
  m_world.Step(0.125);
  ASSERT_EQ(k->seenInTransition.size(), 1u);
  EXPECT_FALSE(k->seenInTransition[0]);
  // Had the animator advanced in creation order, ahead of the Kicker, the trigger would have
  // waited for the second step.
  EXPECT_TRUE(a.IsInTransition(0)) << "the trigger of this step was taken in this step";
  m_world.Step(0.125);
  m_world.Step(0.125);
  // Step 1 starts the transition, steps 2 and 3 use up its 0.25 s, and Dive arrives having moved
  // 0.125 in each. The Jump set meanwhile does not restart it.
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dive"));
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  ASSERT_GE(a.CallLog().size(), 3u);
  // The stamps count fixed steps from 1. A transition is logged with the full path of its target
  // and its duration, and taking the trigger adds no entry of its own.
  EXPECT_EQ(a.CallLog()[0], (Animator::Call{"SetTrigger", "Jump", "", 1}));
  EXPECT_EQ(a.CallLog()[1], (Animator::Call{"Transition", "Base Layer.Dive", "0.25", 1}));
  EXPECT_EQ(a.CallLog()[2], (Animator::Call{"SetTrigger", "Jump", "", 2}));
}

TEST_F(AnimatorTest, TargetMatchesAreRecordedAndTheLogIsBoundedWithADigestOfAll) {
  Animator& a = Make();
  a.MatchTarget({1, 2, 3}, Quaternion::Identity(), BodyPart::LeftHand, TargetWeights{{1, 0, 1}, 0},
                0, 0.25f);
  ASSERT_EQ(a.TargetMatches().size(), 1u);
  const TargetMatch& m = a.TargetMatches()[0];
  EXPECT_EQ(m.position, Vector3(1, 2, 3));
  EXPECT_EQ(m.part, BodyPart::LeftHand);
  EXPECT_EQ(m.weights.position, Vector3(1, 0, 1));
  EXPECT_FLOAT_EQ(m.endTime, 0.25f);
  // The value lists the position 1 2 3, the position weights 1 0 1, the other weight 0, and then
  // the start 0 and the end 0.25. The rotation does not appear in it.
  EXPECT_EQ(a.CallLog().back(),
            (Animator::Call{"MatchTarget", "LeftHand", "1 2 3 1 0 1 0 0 0.25", 0}));

  Animator& b = Make();
  b.SetCallLogCapacity(3);
  // The values are 0, 0.1, 0.2, 0.3 and 0.4. With room for three, the oldest two fall out and 0.2
  // comes to the front, while CallCount still counts all five.
  for (int i = 0; i < 5; ++i) b.SetFloat("h", static_cast<float>(i) / 10);
  ASSERT_EQ(b.CallLog().size(), 3u);
  EXPECT_EQ(b.CallLog().front().value, "0.2");
  EXPECT_EQ(b.CallCount(), 5u);
  Animator& c = Make();
  c.SetCallLogCapacity(3);
  for (int i = 0; i < 5; ++i) c.SetFloat("h", static_cast<float>(i) / 10);
  // Two animators given the same calls agree, so the digest does not depend on the object. The
  // calls below differ only in their value, 0.4 against 0.41, and that must be enough to part
  // them.
  EXPECT_EQ(b.CallLogDigest(), c.CallLogDigest());
  c.SetFloat("h", 0.4f);
  b.SetFloat("h", 0.41f);
  EXPECT_NE(b.CallLogDigest(), c.CallLogDigest());
}

TEST_F(AnimatorTest, TemplatesReferToControllerAssets) {
  // Declared before the world, so the folder is removed only after the world is gone.
  testing_support::TempDir tmp;
  auto o = testing_support::TestWorldOptions();
  o.folders.data = tmp.Path();
  World w(o);
  std::filesystem::create_directories(tmp.Path() / "Resources/anim");
  // The temporary stream is closed at the end of its statement, so each file is complete before
  // anything loads it.
  std::ofstream(tmp.Path() / "Resources/anim/keeper.controller") << kKeeper;
  std::ofstream(tmp.Path() / "Resources/anim/broken.controller") << R"({"states": 1})";
  std::ofstream(tmp.Path() / "Resources/Keeper.json")
      << R"({"components": [{"type": "Animator", "speed": 2,
             "controller": {"$asset": "anim/keeper", "type": "AnimatorController"}}]})";
  auto tmpl = Resources::Of(w).Load<ObjectTemplate>("Keeper");
  ASSERT_TRUE(tmpl);
  Animator* a = tmpl->Instantiate(w)->GetComponent<Animator>();
  ASSERT_TRUE(a && a->Controller());
  EXPECT_EQ(a->GetSpeed(), 2.0f);
  EXPECT_EQ(a->Clips().size(), 4u);
  // The speed and the controller given by the template are not logged as calls.
  EXPECT_TRUE(a->CallLog().empty());
  // A number where the array belongs gives null and a console message, as an empty array does.
  EXPECT_EQ(Resources::Of(w).Load<AnimatorController>("anim/broken"), nullptr);
  EXPECT_TRUE(m_console.Contains("\"states\" must be a non-empty array"));
}

}  // namespace
