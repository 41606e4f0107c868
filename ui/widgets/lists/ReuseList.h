// A vertical, virtualized grid list in groups. Each group may have a title row (with an optional
// background "layBG" spanning the title and the group's cells) followed by its entries in rows of
// lineCount cells. Only cells that intersect the visible area have objects; cells that leave it
// go to a pool and are reused, keyed by group and entry. The component sits on the scroll rect's
// viewport; positions are top-left corners in the content (y up), the content's local y is the
// scroll offset.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/Layout.h"

namespace ui {

class ReuseList : public platform::Component {
 public:
  using VoidDelegate = std::function<void(int layoutIndex, int dataIndex, int realIndex,
                                          platform::SceneObject* obj)>;
  struct LayoutParam {
    float height = 0;  // the cell block's height
    float posY = 0;    // local y of the block's first row (<= 0)
  };

  platform::Ref<platform::SceneObject> titleTemp;
  platform::Ref<platform::SceneObject> itemTemp;
  platform::Ref<platform::SceneObject> content;
  int lineCount = 7;
  platform::RectOffset padding;
  platform::Vector2 spacing{};
  bool DebugModel = false;

  platform::Rect viewSize{};
  platform::Rect cellSize{};
  platform::Rect titleSize{};
  platform::Rect contentSize{};
  std::map<int, LayoutParam> _layoutMap;
  std::vector<int> CountArray;
  VoidDelegate onUpdateItem;
  VoidDelegate onUpdateTitle;

  void ResetData(const std::vector<int>& array, bool isCreateTitle);
  void initList(const std::vector<int>& array, bool isCreateTitle);
  void checkLayout();
  void updateLayout(int start, int end, int index);
  void recyleUnusedItem();
  void onValueChanged();
  void recyleAll();
  void JumpTo(int group, int index, bool anim);
  void TestJump();

  // Live cells by key "group-entry"; title objects by group; every cell object made, in order.
  const std::map<std::string, platform::Ref<platform::SceneObject>>& UsedCells() const {
    return _usedMap;
  }
  const std::vector<platform::Ref<platform::SceneObject>>& Titles() const { return _titleList; }
  const std::vector<platform::Ref<platform::SceneObject>>& Cells() const { return _itemList; }
  std::size_t PooledCount() const { return _unUsedQueue.size(); }

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  int PerRow() const { return lineCount < 1 ? 1 : lineCount; }
  float Pitch() const { return cellSize.height + spacing.y; }
  float ContentY() const;
  platform::SceneObject* MakeChild(platform::SceneObject* pTemplate);

  std::deque<platform::Ref<platform::SceneObject>> _unUsedQueue;
  std::map<std::string, platform::Ref<platform::SceneObject>> _usedMap;
  std::vector<platform::Ref<platform::SceneObject>> _titleList;
  std::vector<platform::Ref<platform::SceneObject>> _itemList;
  platform::Tween m_kJump;
};

}  // namespace ui
