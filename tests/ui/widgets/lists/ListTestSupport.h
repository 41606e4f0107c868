// The list widgets' tests: a phone-sized UI with an event system and the toolkit's factories,
// widgets made from the JSON templates of tests/fixtures/ui/, frames stepped at 1/60 s, touches
// injected frame by frame (TouchFixture).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/platform_api/UiTestSupport.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "ui/InstallUiToolkit.h"
#include "tests/ui/TouchFixture.h"

namespace ui::test {

class ListWorld : public ::testing::Test {
 protected:
  ListWorld() { InstallUiToolkit(); }

  platform::SceneObject* Load(const std::string& strFile) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/ui/" + strFile);
    std::stringstream s;
    s << in.rdbuf();
    std::string why;
    auto tmpl =
        platform::ObjectTemplate::FromJson(nlohmann::json::parse(s.str()), strFile, nullptr, &why);
    EXPECT_TRUE(tmpl) << strFile << ": " << why;
    if (!tmpl) return nullptr;
    return tmpl->Instantiate(ui.world, ui.canvasObject);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ui.world.Step(1.0 / 60);
  }

  testing_support::ConsoleCapture console;
  testing_support::TouchFixture ui;
};

}  // namespace ui::test
