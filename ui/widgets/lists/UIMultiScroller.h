// Virtualized grid lists. UIMultiScroller shows DataCount entries in lines of maxPerLine cells but
// keeps item objects only for the viewCount lines from the first visible line on; items of lines
// that leave this window go to a pool (inactive, reused oldest first) and every placed item is
// handed to the fill callback. Each item carries a UIMultiScrollIndex: the entry it shows and the
// entry it was made for (its real index, kept across reuse).
//
// UIScroller with UIScrollIndex is the single-line demonstration variant: 100 entries when it
// starts, each item with its own insert and delete buttons, no script hooks.
//
// Positions are local positions in the content (y up, lines further down more negative); the
// content's anchored position is the scroll offset.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"

namespace ui {

class UIMultiScrollIndex;
class UIScrollIndex;

class UIMultiScroller : public platform::Component {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };
  using VoidDelegate = std::function<void(int index, int realIndex, platform::SceneObject* obj)>;

  Arrangement _movement = Arrangement::Horizontal;
  float TopStillHeight = 0;
  float BottomStillHeight = 0;
  float LeftStillWidth = 0;
  float RightStillWidth = 0;
  int maxPerLine = 5;
  int cellPadiding = 5;
  int cellWidth = 500;
  int cellHeight = 100;
  int viewCount = 6;
  platform::Ref<platform::SceneObject> itemTemplate;
  platform::ComponentLink<platform::RectTransform> _content;
  int _index = -1;
  VoidDelegate onUpdateItem;

  int DataCount() const { return _dataCount; }
  void SetDataCount(int n);
  // Live items in the order they were made or taken from the pool; empty before the first reset.
  std::vector<UIMultiScrollIndex*> LiveItems() const;
  std::size_t PooledCount() const { return _unUsedQueue ? _unUsedQueue->size() : 0; }

  // The window update; the scroll rect's value-changed event calls it (the argument is unused).
  void OnValueChange(platform::Vector2 pos = {});
  // count >= 0 rebuilds with count entries; count < 0 refreshes the live items with -count.
  void RestDataCount(int count);
  void AddItem(int index);
  void DelItem(int index);
  void CreateItem(int index);
  int GetPosIndex() const;
  platform::Vector3 GetPosition(int i) const;
  void UpdateTotalWidth();
  void restConent();
  // Destroys every child of the content without a DontDestoryMark.
  void DeletChild();
  // Destroys the live items' objects; the list stays as it is.
  void Rest();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  int PerLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }
  int LineCount() const;
  std::optional<std::vector<platform::Ref<UIMultiScrollIndex>>> _itemList;
  std::optional<std::deque<platform::Ref<UIMultiScrollIndex>>> _unUsedQueue;
  int _dataCount = 0;
};

class UIMultiScrollIndex : public platform::Component {
 public:
  void SetScroller(UIMultiScroller* p) { _scroller = p; }
  int Index() const { return _index; }
  // Places the item, names it "item" + (index + 1) and calls its drop callback with the 1-based
  // (real index, index).
  void SetIndex(int value);
  int RealIndex() const { return _realIndex; }
  void SetRealIndex(int value) { _realIndex = value; }

  void OnButtonDelClick();
  void OnButtonAddClick();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  platform::Ref<UIMultiScroller> _scroller;
  int _index = 0;
  int _realIndex = 0;
};

class UIScroller : public platform::Component {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  Arrangement _movement = Arrangement::Horizontal;
  int cellPadiding = 5;
  int cellWidth = 500;
  int cellHeight = 100;
  int viewCount = 6;
  platform::Ref<platform::SceneObject> itemTemplate;
  platform::ComponentLink<platform::RectTransform> _content;
  int _index = -1;

  int DataCount() const { return _dataCount; }
  void SetDataCount(int n);
  std::vector<UIScrollIndex*> LiveItems() const;

  void OnValueChange(platform::Vector2 pos = {});
  void AddItem(int index);
  void DelItem(int index);
  void CreateItem(int index);
  int GetPosIndex() const;
  platform::Vector3 GetPosition(int i) const;
  void UpdateTotalWidth();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  std::vector<platform::Ref<UIScrollIndex>> _itemList;
  std::deque<platform::Ref<UIScrollIndex>> _unUsedQueue;
  bool m_bStarted = false;
  int _dataCount = 0;
};

class UIScrollIndex : public platform::Component {
 public:
  platform::ComponentLink<platform::Text> _textIndex;
  platform::ComponentLink<platform::Text> _textOld;
  platform::ComponentLink<platform::Button> _buttonAdd;
  platform::ComponentLink<platform::Button> _buttonDel;

  void SetScroller(UIScroller* p) { _scroller = p; }
  int Index() const { return _index; }
  // Places the item, writes the index into _textIndex and names the object "Scroll07"-style.
  void SetIndex(int value);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  platform::Ref<UIScroller> _scroller;
  int _index = 0;
  bool m_bBound = false;
};

}  // namespace ui
