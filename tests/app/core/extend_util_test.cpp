/*
 * Checks two helpers against a small scene and plain strings: one counts the direct children that
 * are active in the hierarchy, the other does a case-sensitive substring search with one key or a
 * list of keys.
 */
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/core/ExtendUtil.h"

namespace app {
namespace {

TEST(ExtendUtil, ActiveChildrenAndKeys) {
  test::AppWorld w;
  platform::SceneObject* list = w.World().CreateObject("List");
  platform::SceneObject* a = w.World().CreateObject("a", list);
  w.World().CreateObject("b", list)->SetActive(false);
  w.World().CreateObject("c", list);
  w.World().CreateObject("grandchild", a);
  // Only b is switched off, leaving a and c; the grandchild is no direct child, so it is not
  // counted.
  EXPECT_EQ(ExtendUtil::GetActiveChildCount(list), 2);
  list->SetActive(false);
  EXPECT_EQ(ExtendUtil::GetActiveChildCount(list), 0)
      << "children of an inactive object are not active";
  EXPECT_EQ(ExtendUtil::GetActiveChildCount(nullptr), 0);

  EXPECT_TRUE(ExtendUtil::IsContainThisKey("Prefabs/UI/LoginView", "UI/"));
  EXPECT_FALSE(ExtendUtil::IsContainThisKey("Prefabs", "prefabs"));
  EXPECT_TRUE(ExtendUtil::IsContainThisKey("anything", ""));
  EXPECT_TRUE(ExtendUtil::IsContainThisKey("Audio/bgm", std::vector<std::string>{"x", "bgm"}));
  EXPECT_FALSE(ExtendUtil::IsContainThisKey("Audio/bgm", std::vector<std::string>{}));
}

}  // namespace
}  // namespace app
