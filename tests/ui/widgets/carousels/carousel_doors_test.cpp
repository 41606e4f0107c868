// The carousel family of UIHelper called from a real VM: the curve carousel's slot registrations
// (replacing, with the data index first), its initialisation, glide and jump doors, the refusals
// of oversized counts, and the doors' silence on missing objects and components.
#include <gtest/gtest.h>

#include <string>

#include "platform_api/ui/Selectable.h"
#include "tests/ui/ToolkitVm.h"
#include "tests/ui/widgets/carousels/CarouselTestSupport.h"
#include "ui/widgets/carousels/CurveInfiScroll.h"

namespace ui {
namespace {

using platform::SceneObject;

// Joins the carousel's world, with its templates and frames, to a script VM. Both sides bring a
// member called Run, gtest's own and the VM's, so the using declaration picks the VM's.
class CarouselDoorsTest : public test::CarouselWorld, public test::ToolkitVm {
 protected:
  using ToolkitVm::Run;
};

TEST_F(CarouselDoorsTest, CurveCarouselSlotsReportToTheirScriptFunctions) {
  SceneObject* root = Global("carousel", Load("curve_carousel.json"));
  auto* scroll = root->GetComponent<CurveInfiScroll>();
  Run("UIHelper.CreatCIItem(carousel, 3)");
  ASSERT_EQ(root->Find("Slots")->ChildCount(), 3);
  // The slots are made by the script call above and named by position, so they can be handed to
  // the VM only now.
  Global("s0", root->Find("Slots/CurveItem0"));
  Global("s1", root->Find("Slots/CurveItem1"));
  Global("s2", root->Find("Slots/CurveItem2"));
  // Each entry reads kind, data index, slot, object name. With three slots, slot i starts with
  // index 3 - i, and slot 1 is the centre. All updates come before the first leave or go report.
  // "replaced" never appears, because a second registration takes the place of the first.
  EXPECT_EQ(Run(R"(
    calls = {}
    local function rec(kind)
      return function(real, slot, o) calls[#calls + 1] = kind .. real .. "," .. slot .. o.name end
    end
    for _, o in ipairs({s0, s1, s2}) do
      UIHelper.RegisterCIScrollUpdateItem(o, function() calls[#calls + 1] = "replaced" end)
      UIHelper.RegisterCIScrollUpdateItem(o, rec("u"))
      UIHelper.RegisterCIScrollGoCenter(o, rec("g"))
      UIHelper.RegisterCIScrollLeaveCenter(o, rec("l"))
      UIHelper.RegisterCIScrollOnClick(o, rec("c"))
    end
    UIHelper.SetCIScrollNoUseNum(carousel, 0)
    UIHelper.SetCIScrollInit(carousel, 3, 10)
    return table.concat(calls, " "))"),
            "u3,0CurveItem0 u2,1CurveItem1 u1,2CurveItem2 l3,0CurveItem0 g2,1CurveItem1 "
            "l1,2CurveItem2");
  // A third, kept to two decimals.
  EXPECT_NEAR(scroll->interval, 0.33f, 1e-6);

  scroll->SlotAt(2)->GetObject().GetComponent<platform::Button>()->Click();
  EXPECT_EQ(Run("return calls[#calls]"), "c1,2CurveItem2");

  // The jump goes from centre 2 to 4, two places forward. Each place gives the lowest index plus 3
  // to its slot: 1 becomes 4 in slot 2, then 2 becomes 5 in slot 1. Slot 1 therefore leaves the
  // centre already carrying 5.
  EXPECT_EQ(Run(R"(
    calls = {}
    UIHelper.CIScrollSetTo(carousel, 4)
    return table.concat(calls, " "))"),
            "u4,2CurveItem2 u5,1CurveItem1 l5,1CurveItem1 g4,2CurveItem2");
  // No frame runs inside the chunk, so the glide is only requested and nothing is reported yet.
  // CloseReBack clears the flag but keeps the index 2 set before it.
  EXPECT_EQ(Run(R"(
    calls = {}
    UIHelper.SetReBackValue(carousel, 2)
    UIHelper.CloseReBack(carousel)
    UIHelper.CIScrollMoveTo(carousel, 3)
    return tostring(#calls))"),
            "0");
  EXPECT_TRUE(scroll->needMoving);
  EXPECT_FALSE(scroll->NeedReBack);
  EXPECT_EQ(scroll->reBackIndex, 2);
}

TEST_F(CarouselDoorsTest, OversizedCountsAreRefusedAndMissingTargetsIgnored) {
  SceneObject* root = Global("carousel", Load("curve_carousel.json"));
  auto* scroll = root->GetComponent<CurveInfiScroll>();
  Run("UIHelper.CreatCIItem(carousel, 10001)");
  Run("UIHelper.SetCIScrollInit(carousel, 10001, 5)");
  Run("UIHelper.SetCIScrollInit(carousel, 5, 1000001)");
  EXPECT_TRUE(console.Contains("CreatCIItem: slot count 10001"));
  EXPECT_TRUE(console.Contains("SetCIScrollInit: slot count 10001"));
  EXPECT_TRUE(console.Contains("SetCIScrollInit: entry count 1000001"));
  // A refused count must leave no partial result, neither slots in the list nor children in the
  // scene.
  EXPECT_TRUE(scroll->itemList.empty());
  EXPECT_EQ(root->Find("Slots")->ChildCount(), 0);

  // This object holds the slots but has no CurveInfiScroll itself, so it stands for a target that
  // exists without the component.
  Global("plain", root->Find("Slots"));
  for (const char* chunk :
       {"UIHelper.SetCIScrollInit(nil, 3, 3)", "UIHelper.SetCIScrollInit(plain, 3, 3)",
        "UIHelper.CreatCIItem(plain, 3)", "UIHelper.CIScrollMoveTo(plain, 3)",
        "UIHelper.CIScrollSetTo(nil, 3)", "UIHelper.CloseReBack(plain)",
        "UIHelper.SetReBackValue(nil, 1)", "UIHelper.SetCIScrollNoUseNum(plain, 1)",
        "UIHelper.RegisterCIScrollOnClick(carousel, function() end)",
        "UIHelper.RegisterCIScrollGoCenter(nil, function() end)"}) {
    // The chunk reaches its return only if the call before it raised no error. The leading space
    // keeps the two statements apart.
    EXPECT_EQ(Run(std::string(chunk) + " return 'ok'"), "ok") << chunk;
  }
  // CreatCIItem(plain, 3) was given this very object and must not have added children to it.
  EXPECT_EQ(root->Find("Slots")->ChildCount(), 0);
}

}  // namespace
}  // namespace ui
