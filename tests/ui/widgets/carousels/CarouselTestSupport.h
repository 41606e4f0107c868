// The carousel widgets' tests: a phone-sized UI with an event system (touches injected frame by
// frame), the toolkit's factories, widgets made from the JSON templates of tests/fixtures/ui/.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform_api/assets/ObjectTemplate.h"
#include "ui/InstallUiToolkit.h"
#include "ui/TouchFixture.h"

namespace ui::test {

class CarouselWorld : public testing_support::TouchFixture, public ::testing::Test {
 protected:
  CarouselWorld() { InstallUiToolkit(); }

  platform::SceneObject* Load(const std::string& strFile) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/ui/" + strFile);
    std::stringstream s;
    s << in.rdbuf();
    std::string why;
    auto tmpl =
        platform::ObjectTemplate::FromJson(nlohmann::json::parse(s.str()), strFile, nullptr, &why);
    EXPECT_TRUE(tmpl) << strFile << ": " << why;
    if (!tmpl) return nullptr;
    return tmpl->Instantiate(world, canvasObject);
  }

  testing_support::ConsoleCapture console;
};

}  // namespace ui::test
