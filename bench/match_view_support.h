// The 2D token templates the match view benchmarks give their view factory.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "match_view/MyFactory.h"
#include "platform_api/assets/ObjectTemplate.h"

namespace bench {

// Builds the view factory's settings from inline JSON: a player token with five named children,
// and ball and shadow tokens of a single image each. Nothing is cached, so each call parses the
// templates again.
inline matchview::MyFactorySettings TokenTemplates() {
  // A JSON syntax error makes parse throw.
  auto make = [](const char* json) {
    return platform::ObjectTemplate::FromJson(nlohmann::json::parse(json), "token");
  };
  matchview::MyFactorySettings s;
  s.PlayerObj = make(R"({"name": "P", "components": [{"type": "Image"}], "children": [
      {"name": "cloth", "components": [{"type": "Image"}]}, {"name": "upEffect"},
      {"name": "downEffect"}, {"name": "halo"}, {"name": "Text", "components": [{"type": "Text"}]}]})");
  s.BallObj = make(R"({"name": "B", "components": [{"type": "Image"}]})");
  s.ShadowObj = make(R"({"name": "S", "components": [{"type": "Image"}]})");
  return s;
}

}  // namespace bench
