// UI labels, canvas scalers and image fill made from templates and copied with their objects;
// device facts and the graphics ceiling.
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/render/Graphics.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

// Component values written in a JSON template must reach the live components, and they must
// survive when the finished object is copied. The first test builds an object in a world of its
// own and runs the same checks on it and on its copy, then builds a bare object to pin the
// defaults. The second test covers the printable reachability names and a shader limit that is
// held per world.
TEST(UiControlsTest, MadeFromTemplatesAndCopiedWithTheirObjects) {
  World world(TestWorldOptions());
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Root",
    "components": [
      {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
      {"type": "Text", "text": "title", "fontSize": 30},
      {"type": "Image", "fillAmount": 0.5}
    ]})"),
                                       "Root");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* o = tmpl->Instantiate(world);
  // A component whose copy fell back to its default, such as a fill of 1 instead of 0.5, would
  // fail on the second pass only.
  for (SceneObject* x : {o, Instantiate(*o)}) {
    const Vector2 res = x->GetComponent<CanvasScaler>()->referenceResolution;
    EXPECT_EQ(res, (Vector2{1080, 1920}));
    EXPECT_EQ(x->GetComponent<Text>()->GetText(), "title");
    EXPECT_EQ(x->GetComponent<Text>()->FontSize(), 30);
    EXPECT_FLOAT_EQ(x->GetComponent<Image>()->FillAmount(), 0.5f);
  }
  // Defaults when the template says nothing.
  SceneObject* bare =
      ObjectTemplate::FromJson(
          nlohmann::json::parse(
              R"({"name": "B", "components": [{"type": "Text"}, {"type": "Image"}]})"),
          "B")
          ->Instantiate(world);
  EXPECT_EQ(bare->GetComponent<Text>()->GetText(), "");
  EXPECT_FLOAT_EQ(bare->GetComponent<Image>()->FillAmount(), 1.0f);
}

TEST(DeviceFactsTest, ReachabilityNamesAndGraphicsCeiling) {
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::NotReachable), "NotReachable");
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::ReachableViaCarrierDataNetwork),
            "ReachableViaCarrierDataNetwork");
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::ReachableViaLocalAreaNetwork),
            "ReachableViaLocalAreaNetwork");
  // 9 matches no named value, so the name falls back to the number in decimal.
  EXPECT_EQ(NetworkReachabilityName(static_cast<NetworkReachability>(9)), "9");
  World world(TestWorldOptions());
  EXPECT_GT(Graphics::Of(world).GlobalShaderMaximumLOD(), 100000);
  Graphics::Of(world).SetGlobalShaderMaximumLOD(400);
  // The value is read through a new Graphics::Of call, so the setting must outlast the call that
  // made it.
  EXPECT_EQ(Graphics::Of(world).GlobalShaderMaximumLOD(), 400);
}

}  // namespace
