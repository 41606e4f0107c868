// Scripts reaching UI controls: components by class name and the label and fill fields.
#include "tests/platform_api/TestSupport.h"
#include "tests/platform_api/script/ScriptTestSupport.h"

#include "platform_api/script/ScriptApi.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace {

using platform::SceneObject;

// Adds nothing to Text, so a lookup by 'Text' finds it through inheritance alone.
class Special : public platform::Text {};

class UiBindingTest : public script_test::VmTest {
 protected:
  void SetUp() override {
    VmTest::SetUp();
    vm->Start();
    platform::BindScene(*vm);
    platform::BindUiControls(*vm);
  }
  // Makes the object a script global. lua_setglobal pops what Push left, so the stack stays level.
  void Give(const char* name, SceneObject* o) {
    platform::script::Stack<SceneObject*>::Push(vm->State(), o);
    lua_setglobal(vm->State(), name);
  }
  platform::World world{testing_support::TestWorldOptions()};
};

TEST_F(UiBindingTest, ComponentsByClassNameAndTheirFields) {
  SceneObject* label = world.CreateObject("Label");
  label->AddComponent<Special>()->SetText("old");
  SceneObject* bar = world.CreateObject("Bar");
  bar->AddComponent<platform::Image>();
  Give("label", label);
  Give("bar", bar);

  // The script reads back its own write, and the C++ check after it shows that the write reached
  // the native component.
  EXPECT_EQ(Run("local t = label:GetComponent('Text') t.text = 'Willkommen' return t.text"),
            "Willkommen");
  EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "Willkommen");  // a subclass counts
  // 0.25 is exact in binary, so it prints unchanged even after passing through a float.
  EXPECT_EQ(Run("bar:GetComponent('Image').fillAmount = 0.25 return "
                "bar:GetComponent('Image').fillAmount"),
            "0.25");
  // A class the object lacks, an unknown name and a non-string argument each answer nil instead of
  // raising.
  EXPECT_EQ(Run("return label:GetComponent('Image')"), "nil");
  EXPECT_EQ(Run("return label:GetComponent('NoSuchClass')"), "nil");
  EXPECT_EQ(Run("return label:GetComponent(5)"), "nil");
  // The base class name matches too, here through the Special component.
  EXPECT_EQ(Run("return label:GetComponent('Component') ~= nil"), "true");
}

}  // namespace
