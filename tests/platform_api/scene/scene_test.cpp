// Scene objects: hierarchy, sibling order, finding, tags and layers, components by type, weak
// handles and scene unloading.
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::TestWorldOptions;

namespace {

// Three empty types for the lookups by type: Derived must also be found as Base, while Other is
// unrelated to both and must not be.
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

class SceneTest : public ::testing::Test {
 protected:
  World world{TestWorldOptions()};

  // Reads the children through the public accessors into one list, so a failed comparison prints
  // the whole order and not just one wrong position.
  std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (int i = 0; i < o.ChildCount(); ++i) out.push_back(o.GetChild(i)->Name());
    return out;
  }
};

TEST_F(SceneTest, NewObjectDefaults) {
  SceneObject* o = world.CreateObject("thing");
  EXPECT_EQ(o->Name(), "thing");
  EXPECT_EQ(o->Tag(), "Untagged");
  EXPECT_EQ(o->Layer(), 0);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_TRUE(o->ActiveInHierarchy());
  EXPECT_EQ(o->Parent(), nullptr);
  EXPECT_EQ(world.RootCount(), 1);
  // The second object is created only here, after the root count was checked, since it would raise
  // that count to 2.
  EXPECT_NE(o->InstanceId(), world.CreateObject("other")->InstanceId());
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
  SceneObject* p = world.CreateObject("p");
  for (const char* n : {"a", "b", "c", "d"}) world.CreateObject(n, p);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"a", "b", "c", "d"}));
  p->GetChild(3)->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"d", "a", "b", "c"}));
  p->GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The index is the place in the resulting list. Taking "a" out of a, b, c, d leaves b, c, d, and
  // inserting it at 2 gives b, c, a, d.
  p->FindChild("a")->SetSiblingIndex(2);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
  EXPECT_EQ(p->FindChild("a")->SiblingIndex(), 2);
  // With four children, 99 ends up as 3, the last place. The -5 further down ends up as 0.
  p->FindChild("b")->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"c", "a", "d", "b"}));
  p->FindChild("b")->SetSiblingIndex(-5);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
  // Reading is stricter than moving: an index outside the range gives null and is not clamped.
  EXPECT_EQ(p->GetChild(4), nullptr);
  EXPECT_EQ(p->GetChild(-1), nullptr);
}

// Walks through refused, empty and real moves on one small tree. A refused move returns false,
// leaves the parent as it was and logs a line, which makes two lines for the two attempts.
TEST_F(SceneTest, ReparentingMovesToTheEndAndRefusesCycles) {
  ConsoleCapture console;
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b", a);
  SceneObject* c = world.CreateObject("c", b);
  SceneObject* d = world.CreateObject("d");
  EXPECT_TRUE(c->IsChildOf(*a));
  EXPECT_FALSE(a->IsChildOf(*c));
  EXPECT_FALSE(a->SetParent(c));  // its own subtree
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(console.lines.size(), 2u);

  SceneObject* b2 = world.CreateObject("b2", a);
  // Setting the current parent again counts as success, but "b" stays at index 0. A real move
  // would have put it behind "b2".
  EXPECT_TRUE(b->SetParent(a));  // the current parent: nothing moves
  EXPECT_EQ(a->GetChild(0), b);
  b2->Destroy();
  // Destroy is deferred, so a step must pass before "b2" leaves the child list. Without it the
  // child count of "a" would still be 1 after "b" has moved away.
  world.Step(0.02);
  EXPECT_TRUE(b->SetParent(d));
  EXPECT_EQ(b->Parent(), d);
  EXPECT_EQ(a->ChildCount(), 0);
  // The subtree travels along: "c" is still a child of "b" after the move.
  EXPECT_EQ(c->Parent(), b);
  EXPECT_TRUE(b->SetParent(nullptr));
  // The roots are now "a", "d" and "b". A detached object joins the end of the root list, hence
  // index 2.
  EXPECT_EQ(world.RootCount(), 3);
  EXPECT_EQ(world.GetRoot(2), b);
}

// The search from an object follows the path one child at a time and ignores active flags, unlike
// the search over the world, which skips inactive objects.
TEST_F(SceneTest, FindByPathBelowAnObjectIncludesInactive) {
  SceneObject* root = world.CreateObject("Root");
  SceneObject* panel = world.CreateObject("Panel", root);
  SceneObject* button = world.CreateObject("Button", panel);
  // Makes the button inactive through its parent as well, so both successful lookups have to see
  // inactive objects.
  panel->SetActive(false);
  EXPECT_EQ(root->Find("Panel/Button"), button);
  EXPECT_EQ(root->Find("Panel"), panel);
  EXPECT_EQ(root->Find("Button"), nullptr);  // only direct paths
  EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_EQ(root->FindChild("Panel"), panel);
  EXPECT_EQ(root->FindChild("Button"), nullptr);
}

TEST_F(SceneTest, WorldFindSeesActiveObjectsOnly) {
  // Two objects are called "OK", one below Window and one below Hidden. With Hidden inactive, only
  // the first may be found.
  SceneObject* ui = world.CreateObject("UI");
  SceneObject* win = world.CreateObject("Window", ui);
  SceneObject* ok = world.CreateObject("OK", win);
  SceneObject* hidden = world.CreateObject("Hidden", ui);
  world.CreateObject("OK", hidden);
  hidden->SetActive(false);

  struct Case {
    const char* query;
    SceneObject* expected;
  };
  // Without a leading slash a path may begin at any depth, so "Window/OK" matches although Window
  // is not a root. The rows with Hidden fail because the object itself or an ancestor is inactive.
  const Case cases[] = {
      {"UI", ui},
      {"OK", ok},
      {"Window/OK", ok},
      {"/UI/Window/OK", ok},
      {"/Window/OK", nullptr},  // a leading slash starts at a root object
      {"Hidden", nullptr},
      {"Hidden/OK", nullptr},
      {"UI/Hidden", nullptr},
      {"", nullptr},
      {"Nope", nullptr},
  };
  // The query is streamed into the message because the rows share one check and could not be told
  // apart otherwise.
  for (const Case& c : cases) EXPECT_EQ(world.Find(c.query), c.expected) << c.query;

  // The remaining "OK" is still active itself, but its parent is not. Now neither object of that
  // name can be found.
  win->SetActive(false);
  EXPECT_EQ(world.Find("OK"), nullptr);
}

TEST_F(SceneTest, FindByTag) {
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b", a);
  SceneObject* c = world.CreateObject("c");
  b->SetTag("GameMain");
  c->SetTag("GameMain");
  // "b" comes before "c" because it lies below "a", the first root. The list of all matches keeps
  // the same order.
  EXPECT_EQ(world.FindWithTag("GameMain"), b);
  EXPECT_EQ(world.FindObjectsWithTag("GameMain"), (std::vector<SceneObject*>{b, c}));
  // "a" carries no such tag, yet deactivating it hides the tagged "b" below it, and the search
  // moves on to "c".
  a->SetActive(false);
  EXPECT_EQ(world.FindWithTag("GameMain"), c);
  EXPECT_TRUE(c->CompareTag("GameMain"));
  EXPECT_EQ(world.FindWithTag("none"), nullptr);
}

TEST_F(SceneTest, LayerNames) {
  // The table already knows some names, such as "UI" for 5, and accepts more. An unknown name
  // gives -1, and an index outside the table is answered or refused without failing: 32 cannot be
  // named.
  LayerTable& layers = world.GetLayers();
  EXPECT_EQ(layers.NameToLayer("UI"), 5);
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Unknown"), -1);
  EXPECT_EQ(layers.NameToLayer(""), -1);
  EXPECT_TRUE(layers.SetLayerName(9, "Pitch"));
  EXPECT_EQ(layers.NameToLayer("Pitch"), 9);
  EXPECT_EQ(layers.LayerToName(9), "Pitch");
  EXPECT_EQ(layers.LayerToName(3), "");
  EXPECT_EQ(layers.LayerToName(40), "");
  EXPECT_FALSE(layers.SetLayerName(32, "x"));
}

TEST_F(SceneTest, GetComponentMatchesSubclassesInOrder) {
  SceneObject* o = world.CreateObject("o");
  // The unrelated component is attached first, so a lookup for Base that ignored the type would
  // return the wrong one.
  auto* other = o->AddComponent<Other>();
  auto* derived = o->AddComponent<Derived>();
  auto* base = o->AddComponent<Base>();
  EXPECT_EQ(o->GetComponent<Base>(), derived);  // first of Base or a subclass
  EXPECT_EQ(o->GetComponent<Derived>(), derived);
  EXPECT_EQ(o->GetComponent<Other>(), other);
  EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
  // Exactly the three components added above are listed, so the transform of the object does not
  // count as one of them.
  EXPECT_EQ(o->GetComponents<Component>().size(), 3u);
  // The type is already present, so the existing component is returned and no second one is made.
  EXPECT_EQ(o->GetOrAddComponent<Other>(), other);
  // Asking a component searches the object it sits on, so siblings can reach each other directly.
  EXPECT_EQ(derived->GetComponent<Other>(), other);
  EXPECT_EQ(derived->TypeName(), "Derived");
}

// The tree is root with children a and b, and a1 below a. The matches for Base sit at different
// depths, on a1 and on b, so the search order decides which one comes first.
TEST_F(SceneTest, GetComponentInChildrenAndParent) {
  SceneObject* root = world.CreateObject("root");
  SceneObject* a = world.CreateObject("a", root);
  SceneObject* a1 = world.CreateObject("a1", a);
  SceneObject* b = world.CreateObject("b", root);
  auto* deep = a1->AddComponent<Derived>();
  auto* onB = b->AddComponent<Base>();
  auto* onRoot = root->AddComponent<Other>();

  EXPECT_EQ(root->GetComponentInChildren<Base>(), deep);  // depth-first in child order
  a->SetActive(false);
  // With "a" inactive its whole branch is skipped, including a1, whose own flag is still on.
  // Passing true brings the branch back.
  EXPECT_EQ(root->GetComponentInChildren<Base>(), onB);
  EXPECT_EQ(root->GetComponentInChildren<Base>(true), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Base>(true), (std::vector<Base*>{deep, onB}));
  EXPECT_EQ(root->GetComponentsInChildren<Base>(), (std::vector<Base*>{onB}));
  EXPECT_EQ(a->GetComponentInChildren<Base>(), nullptr);  // inactive start

  // The branch is still inactive here, so the upward search is told to accept inactive objects.
  EXPECT_EQ(a1->GetComponentInParent<Other>(true), onRoot);
  a->SetActive(true);
  EXPECT_EQ(a1->GetComponentInParent<Other>(), onRoot);
  EXPECT_EQ(a1->GetComponentInParent<Base>(), deep);  // itself first
  EXPECT_EQ(b->GetComponentInParent<Derived>(), nullptr);
}

// A handle stores a slot and a generation in place of a pointer, so it can be asked about an
// object that no longer exists. This follows handles of several types through the deferred destroy
// and past the creation of a new object.
TEST_F(SceneTest, HandlesReadAsMissingAfterTheDeferredDestroy) {
  SceneObject* o = world.CreateObject("o");
  auto* c = o->AddComponent<Other>();
  Ref<SceneObject> ho(o);
  Ref<Component> hc(c);
  Ref<Other> typed(c);
  // A handle converts to one of a base type and still refers to the same object, so it equals the
  // handle made directly from the pointer.
  Ref<Component> widened = typed;
  EXPECT_TRUE(ho && hc && typed && widened);
  EXPECT_EQ(hc, widened);
  EXPECT_EQ(Ref<Other>::FromRaw(typed.Slot(), typed.Generation()).Get(), c);
  // Slot and generation are valid, but the object in the slot is an Other. The type is checked as
  // well, so asking for a Base gives null.
  EXPECT_EQ(Ref<Base>::FromRaw(typed.Slot(), typed.Generation()).Get(), nullptr);  // wrong type

  o->Destroy();
  EXPECT_TRUE(ho.IsAlive());
  EXPECT_TRUE(o->IsDestroying());
  EXPECT_EQ(world.Find("o"), o);  // still in the scene during the rest of the frame
  world.Step(0.02);
  EXPECT_FALSE(ho.IsAlive());
  EXPECT_FALSE(hc.IsAlive());
  EXPECT_EQ(typed.Get(), nullptr);
  EXPECT_EQ(world.Find("o"), nullptr);

  // A new object in the freed slot does not revive the old handle.
  SceneObject* fresh = world.CreateObject("fresh");
  // The generation stored in the old handle no longer fits, even if the slot number does.
  EXPECT_FALSE(ho.IsAlive());
  EXPECT_TRUE(Ref<SceneObject>(fresh).IsAlive());
  EXPECT_FALSE(Ref<SceneObject>().IsAlive());
  // Made-up numbers that belong to no object read as missing too.
  EXPECT_FALSE(Ref<SceneObject>::FromRaw(12345, 7).IsAlive());
}

TEST_F(SceneTest, RemoveComponentIsDeferredAndIgnoresForeignComponents) {
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b");
  auto* ca = a->AddComponent<Other>();
  b->RemoveComponent(ca);  // not b's
  a->RemoveComponent(nullptr);
  // The step gives a wrongly deferred removal the chance to happen. Checking straight after the
  // calls would prove nothing, because even a valid removal is not visible until the frame ends.
  world.Step(0.02);
  EXPECT_EQ(a->GetComponent<Other>(), ca);
  a->RemoveComponent(ca);
  // Still found right after the call, since the removal waits for the end of the frame.
  EXPECT_EQ(a->GetComponent<Other>(), ca);
  world.Step(0.02);
  EXPECT_EQ(a->GetComponent<Other>(), nullptr);
}

TEST_F(SceneTest, UnloadSceneKeepsObjectsMarkedToSurvive) {
  SceneObject* keep = world.CreateObject("GameMain");
  // The child is not marked itself. It survives because it belongs to a root object that is.
  world.CreateObject("child", keep);
  keep->DontDestroyOnLoad();
  world.CreateObject("level");
  world.CreateObject("ui");
  world.UnloadScene();
  world.Step(0.02);
  // Of the three roots, "level" and "ui" are gone. The check is fatal because the next line looks
  // at the remaining one.
  ASSERT_EQ(world.RootCount(), 1);
  EXPECT_EQ(world.GetRoot(0), keep);
  EXPECT_NE(keep->FindChild("child"), nullptr);
}

}  // namespace
