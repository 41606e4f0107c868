/*
 * Fills a grouped grid from a pool of cells. ResetData pools the live cells, initList lays the
 * groups out top to bottom into _layoutMap, and checkLayout turns the scroll offset into a row
 * range per group for updateLayout to fill. On a scroll, onValueChanged pools the cells that left
 * the view, then fills the new rows. Sizes are measured once in OnStart, so that has to run before
 * ResetData.
 */
#include "ui/widgets/lists/ReuseList.h"

#include <algorithm>
#include <cmath>

#include "app/core/GameTools.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {
namespace {

platform::Rect RectOf(platform::SceneObject* o) {
  const auto* r = o != nullptr ? o->GetComponent<platform::RectTransform>() : nullptr;
  return r != nullptr ? r->GetRect() : platform::Rect{};
}

// With anchors and pivot at the parent's top-left corner, a local position of (x, -y) means x
// right of and y below that corner, which all the layout arithmetic here relies on.
void TopLeft(platform::SceneObject* o) {
  auto* r = o != nullptr ? o->GetComponent<platform::RectTransform>() : nullptr;
  if (r == nullptr) return;
  r->SetAnchorMin({0, 1});
  r->SetAnchorMax({0, 1});
  r->SetPivot({0, 1});
}

void PlaceAt(platform::SceneObject* o, float x, float y) {
  platform::Vector3 p = o->GetTransform().LocalPosition();
  o->GetTransform().SetLocalPosition({x, y, p.z});
}

// floor(a / pitch), 0 without a positive pitch.
int RowAt(float a, float pitch) { return pitch > 0 ? static_cast<int>(std::floor(a / pitch)) : 0; }

}  // namespace

void ReuseList::OnStart() {
  viewSize = RectOf(&GetObject());
  cellSize = RectOf(itemTemp.Get());
  titleSize = titleTemp.Get() != nullptr ? RectOf(titleTemp.Get()) : platform::Rect{};
  TopLeft(content.Get());
  if (DebugModel) ResetData({4, 5, 6, 10}, true);
}

float ReuseList::ContentY() const {
  platform::SceneObject* c = content.Get();
  return c != nullptr ? c->GetTransform().LocalPosition().y : 0.0f;
}

platform::SceneObject* ReuseList::MakeChild(platform::SceneObject* pTemplate) {
  platform::SceneObject* o = app::GameTools::AddChild(content.Get(), pTemplate);
  if (o == nullptr) return nullptr;
  o->GetTransform().SetLocalScale({1, 1, 1});
  TopLeft(o);
  return o;
}

void ReuseList::ResetData(const std::vector<int>& array, bool isCreateTitle) {
  recyleAll();
  initList(array, isCreateTitle);
}

void ReuseList::initList(const std::vector<int>& array, bool isCreateTitle) {
  CountArray = array;
  // Titles without a title template: laid out as a list without titles.
  const bool titles = isCreateTitle && titleTemp.Get() != nullptr;
  const float T = titleSize.height;
  const float H = cellSize.height;
  const float sy = spacing.y;
  float y = static_cast<float>(padding.top);
  for (int g = 0; g < static_cast<int>(array.size()); ++g) {
    platform::SceneObject* layBG = nullptr;
    if (titles) {
      platform::SceneObject* title =
          g < static_cast<int>(_titleList.size()) ? _titleList[g].Get() : nullptr;
      if (g >= static_cast<int>(_titleList.size())) {
        title = MakeChild(titleTemp.Get());
        // A title that could not be made is stored as null too, so the index in _titleList stays
        // equal to the group.
        _titleList.emplace_back(title);
      }
      if (title != nullptr) {
        PlaceAt(title, 0, -y);
        title->SetActive(true);
        if (onUpdateTitle) onUpdateTitle(g, 0, 0, title);
        layBG = title->FindChild("layBG");
      }
      y += T + sy;
    }
    // 10 entries at 4 per row give 3 rows; with H 100 and sy 10, B is 3 * 100 + 2 * 10 = 320. An
    // empty group gives B = -sy, which cancels the gap added below, so it takes no room of its
    // own.
    const float r = std::ceil(static_cast<float>(array[g]) / static_cast<float>(PerRow()));
    const float B = r * H + (r - 1) * sy;
    if (layBG != nullptr) {
      if (auto* bg = layBG->GetComponent<platform::RectTransform>())
        bg->SetSizeDelta({bg->SizeDelta().x, B + T + 2 * sy});
    }
    _layoutMap[g] = {B, -y};
    y += sy + B;
  }
  if (platform::SceneObject* c = content.Get()) {
    if (auto* rt = c->GetComponent<platform::RectTransform>()) {
      rt->SetSizeDelta({viewSize.width, y + static_cast<float>(padding.bottom)});
      contentSize = rt->GetRect();
    }
  }
  checkLayout();
}

// top and bottom are the block's edges measured from the viewport's top, positive above it. The
// four cases are: cut at the top, cut at the bottom, wholly inside, and larger than the view. With
// P 110, V 300 and top 140, a block cut at both ends shows rows floor(140 / 110) = 1 to floor(440
// / 110) = 4.
void ReuseList::checkLayout() {
  const float o = ContentY();
  const float V = viewSize.height;
  const float P = Pitch();
  for (const auto& [g, layout] : _layoutMap) {
    const float B = layout.height;
    const float top = o + layout.posY;
    const float bottom = top - B;
    int first = 0, last = 0;
    if (top > 0 && bottom >= -V && bottom <= 0) {
      first = RowAt(top, P);
      last = RowAt(B, P);
    } else if (top > -V && top <= 0 && bottom < -V) {
      first = 0;
      last = RowAt(top + V, P);
    } else if (top > -V && top <= 0 && bottom >= -V && bottom < 0) {
      first = 0;
      last = RowAt(B, P);
    } else if (top > 0 && bottom < -V) {
      first = RowAt(top, P);
      last = RowAt(top + V, P);
    } else {
      continue;
    }
    updateLayout(first, last, g);
  }
}

void ReuseList::updateLayout(int start, int end, int index) {
  if (index < 0 || index >= static_cast<int>(CountArray.size())) return;
  auto layout = _layoutMap.find(index);
  if (layout == _layoutMap.end()) return;
  const int n = PerRow();
  const float W = cellSize.width;
  const float P = Pitch();
  // The end row is inclusive and may lie past the last one, for example when spacing is 0 and B /
  // P is a whole number; the group's entry count caps it.
  const long long stop =
      std::min<long long>(CountArray[index], (static_cast<long long>(end) + 1) * n);
  for (long long e = static_cast<long long>(start) * n; e < stop; ++e) {
    const std::string key = std::to_string(index) + "-" + std::to_string(e);
    if (auto it = _usedMap.find(key); it != _usedMap.end() && it->second.Get() != nullptr) continue;
    platform::SceneObject* cell = nullptr;
    // Pooled cells whose object is gone are dropped until a live one turns up or the queue is
    // empty.
    while (cell == nullptr && !_unUsedQueue.empty()) {
      cell = _unUsedQueue.front().Get();
      _unUsedQueue.pop_front();
    }
    if (cell == nullptr) {
      cell = MakeChild(itemTemp.Get());
      if (cell == nullptr) return;
      _itemList.emplace_back(cell);
    }
    // Entry 9 at 4 per row goes to column 1, row 2.
    PlaceAt(cell, static_cast<float>(padding.left) + (W + spacing.x) * static_cast<float>(e % n),
            layout->second.posY - static_cast<float>(e / n) * P);
    cell->SetActive(true);
    _usedMap[key] = cell;
    // The callback runs while checkLayout iterates _layoutMap, so it must not call ResetData,
    // which clears that map.
    if (onUpdateItem) {
      int real = 0;
      for (int i = 0; i < static_cast<int>(_itemList.size()); ++i) {
        if (_itemList[i].Get() == cell) real = i;
      }
      onUpdateItem(index, static_cast<int>(e), real, cell);
    }
  }
}

void ReuseList::recyleUnusedItem() {
  const float o = ContentY();
  const float H = cellSize.height;
  const float V = viewSize.height;
  // Keys are collected first because erasing inside the range loop would invalidate its iterator.
  std::vector<std::string> gone;
  for (const auto& [key, ref] : _usedMap) {
    platform::SceneObject* cell = ref.Get();
    if (cell == nullptr) {
      gone.push_back(key);
      continue;
    }
    const float top = o + cell->GetTransform().LocalPosition().y;
    // The position is the cell's top edge, so it is out above the view only once it has risen by
    // more than its own height.
    if (top > H || top < -V) {
      cell->SetActive(false);
      _unUsedQueue.push_back(cell);
      gone.push_back(key);
    }
  }
  for (const std::string& k : gone) _usedMap.erase(k);
}

void ReuseList::onValueChanged() {
  // Recycling comes first so that the cells just freed can serve the rows coming into view.
  recyleUnusedItem();
  checkLayout();
}

// Titles are hidden but stay in _titleList, where initList picks them up again by group. The
// content returns to offset 0, so the next layout starts at the top.
void ReuseList::recyleAll() {
  for (const auto& [key, ref] : _usedMap) {
    if (platform::SceneObject* cell = ref.Get()) {
      cell->SetActive(false);
      _unUsedQueue.push_back(cell);
    }
  }
  _usedMap.clear();
  for (const auto& t : _titleList) {
    if (platform::SceneObject* o = t.Get()) o->SetActive(false);
  }
  _layoutMap.clear();
  if (platform::SceneObject* c = content.Get()) PlaceAt(c, 0, 0);
}

// Scrolls the entry's row to the top of the view, or as far as the content's end allows. Index 9
// at 4 per row, pitch 110 and posY -60 gives 2 * 110 + 60 = 280. A negative index counts as 0 and
// an unknown group is ignored. This moves the content alone; cells follow when onValueChanged
// runs.
void ReuseList::JumpTo(int group, int index, bool anim) {
  auto layout = _layoutMap.find(group);
  platform::SceneObject* c = content.Get();
  if (layout == _layoutMap.end() || c == nullptr) return;
  const float target =
      std::min(static_cast<float>(std::max(index, 0) / PerRow()) * Pitch() - layout->second.posY,
               contentSize.height - viewSize.height);
  // A glide still running would overwrite the new position.
  m_kJump.Kill();
  if (anim) {
    const platform::Vector3 p = c->GetTransform().LocalPosition();
    m_kJump = platform::TweenLocalPosition(c->GetTransform(), {0, target, p.z}, 0.2f);
  } else {
    PlaceAt(c, 0, target);
  }
}

void ReuseList::TestJump() {
  if (DebugModel) JumpTo(2, 4, false);
}

// Copies templates and settings, not cells, layout or callbacks; the clone needs its own
// ResetData.
platform::Component* ReuseList::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap& kMap) const {
  ReuseList* c = CloneAs<ReuseList>(kTarget);
  auto map = [&](platform::SceneObject* o) { return o != nullptr ? kMap.Map(o) : nullptr; };
  c->titleTemp = map(titleTemp.Get());
  c->itemTemp = map(itemTemp.Get());
  c->content = map(content.Get());
  c->lineCount = lineCount;
  c->padding = padding;
  c->spacing = spacing;
  c->DebugModel = DebugModel;
  return c;
}

}  // namespace ui
