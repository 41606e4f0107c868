/*
 * Keeps the two scratch values behind the script UI API and turns colour texts into colours, each
 * successful parse also leaving its result in the shared colour.
 */
#include "ui/script_api/UIHelper.h"

#include <stdexcept>
#include <string>

#include "app/cache/SceneObjectPool.h"

namespace ui::UIHelper {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

app::SceneObjectPool* FormationCardPool() { return app::SceneObjectPool::FormationCardPool(); }
void SetFormationCardPool(app::SceneObjectPool* pPool) {
  app::SceneObjectPool::SetFormationCardPool(pPool);
}

platform::Color& color() {
  static platform::Color c{0, 0, 0, 0};
  return c;
}

platform::Vector2& v2ComTmp() {
  static platform::Vector2 v{};
  return v;
}

void ResetStatics() {
  color() = platform::Color{0, 0, 0, 0};
  v2ComTmp() = platform::Vector2{};
}

// Each pair of digits becomes one channel from 0 to 1: "80" gives 8 * 16 + 0 = 128, and 128 / 255
// is about 0.502. The shared colour is written only after all four pairs have parsed, so a bad
// text leaves its old value.
platform::Color GetColorByStr(std::string_view hex) {
  float ch[4];
  bool ok = hex.size() >= 8;
  for (int i = 0; ok && i < 4; ++i) {
    const int hi = Hex(hex[2 * i]);
    const int lo = Hex(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      ok = false;
      break;
    }
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  if (!ok) throw std::invalid_argument("not a colour text RRGGBBAA: \"" + std::string(hex) + "\"");
  color() = platform::Color{ch[0], ch[1], ch[2], ch[3]};
  return color();
}

}  // namespace ui::UIHelper
