/*
 * Shows a long list through a small set of item objects that follow the scroll offset. The
 * content's anchored position gives the first visible line; when that line changes, items outside
 * the window go to a pool and the uncovered entries are filled from it, or from the template once
 * it is empty. Inserting and deleting renumber the live items, and setting an item's index also
 * moves it, so the number and the place stay together. UIMultiScroller has no list or pool until
 * RestDataCount is called with a count of zero or more, while UIScroller fills itself when it
 * starts. Both run on the same templates for pooling, gap finding and shifting.
 */
#include "ui/widgets/lists/UIMultiScroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/DontDestoryMark.h"
#include "app/core/GameTools.h"
#include "app/log/AppLog.h"
#include "app/script/UICallback.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"

namespace ui {
namespace {

platform::SceneObject* ContentObject(const platform::ComponentLink<platform::RectTransform>& c) {
  platform::RectTransform* r = c.Get();
  return r != nullptr ? &r->GetObject() : nullptr;
}

// floor(a / b), 0 when the pitch b is not positive.
int LineAt(float a, float b) { return b > 0 ? static_cast<int>(std::floor(a / b)) : 0; }

// The window steps both scrollers share, over their live lists and pools of item components.
template <class Item>
using ItemList = std::vector<platform::Ref<Item>>;
// Used first in, first out: pooled items join at the back and TakeOldest takes from the front.
template <class Item>
using ItemPool = std::deque<platform::Ref<Item>>;

// Live items whose index lies outside [lo, hi) go to the back of the pool, walking the list
// backwards; destroyed ones are dropped.
template <class Item>
void PoolOutside(ItemList<Item>& list, ItemPool<Item>& pool, long long lo, long long hi,
                 bool bDeactivate) {
  // Going backwards keeps erase from moving elements still to be visited. It also means that items
  // later in the list enter the pool first.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    Item* item = list[i].Get();
    if (item != nullptr && item->Index() >= lo && item->Index() < hi) continue;
    list.erase(list.begin() + i);
    if (item == nullptr) continue;
    pool.push_back(item);
    if (bDeactivate) item->GetObject().SetActive(false);
  }
}

// Indexes lo..min(hi - 1, count - 1) that no live item shows, ascending.
template <class Item>
std::vector<int> Missing(const ItemList<Item>& list, long long lo, long long hi, int count) {
  std::vector<int> out;
  // With count 12, lo 10 and hi 40 the answer is 10 and 11. A count of 0 gives last = -1, so the
  // loop does not run.
  const long long last = std::min<long long>(hi - 1, static_cast<long long>(count) - 1);
  for (long long i = std::max<long long>(lo, 0); i <= last; ++i) {
    const bool shown = std::any_of(list.begin(), list.end(), [&](const auto& r) {
      const Item* it = r.Get();
      return it != nullptr && it->Index() == i;
    });
    if (!shown) out.push_back(static_cast<int>(i));
  }
  return out;
}

template <class Item>
Item* TakeOldest(ItemPool<Item>& pool) {
  // Pooled objects may have been destroyed meanwhile; their empty references are dropped on the
  // way. A null answer tells the caller to make a new item.
  while (!pool.empty()) {
    Item* item = pool.front().Get();
    pool.pop_front();
    if (item != nullptr) return item;
  }
  return nullptr;
}

// Opens a gap at `index`: live items 3, 4, 5 with index 4 become 3, 5, 6. It works on a separate
// list of pointers, and SetIndex also moves and renames each shifted item.
template <class Item>
void ShiftFrom(const std::vector<Item*>& live, int index) {
  for (Item* item : live) {
    if (item->Index() >= index) item->SetIndex(item->Index() + 1);
  }
}

// Destroys the item showing `index` and moves the later ones up; answers the largest index met
// before the shift (-1 for an empty list).
template <class Item>
int DeleteShifting(ItemList<Item>& list, int index) {
  int maxIndex = -1;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    Item* item = list[i].Get();
    if (item == nullptr) {
      list.erase(list.begin() + i);
      continue;
    }
    // Read before SetIndex lowers it, and the deleted item counts too: with 0..5 live, deleting 2
    // renumbers 3..5 to 2..4 and answers 5.
    maxIndex = std::max(maxIndex, item->Index());
    if (item->Index() == index) {
      list.erase(list.begin() + i);
      item->GetObject().Destroy();
    } else if (item->Index() > index) {
      item->SetIndex(item->Index() - 1);
    }
  }
  return maxIndex;
}

// The window's last place is empty after a deletion only when the deleted entry lay within it
// and an entry follows the window.
bool RefillAfterDelete(int maxIndex, int index, int countBefore) {
  // With 0..5 live out of 10, deleting 2 gives 5 < 9, so place 5 is refilled with the former entry
  // 6. Out of 6 entries, 5 < 5 fails and the place stays empty.
  return maxIndex >= index && maxIndex < countBefore - 1;
}

}  // namespace

// --- UIMultiScroller ---

int UIMultiScroller::LineCount() const {
  // A partly filled line counts as a whole one: 11 entries at 5 per line give 3. PerLine is at
  // least 1, so the division is defined for any maxPerLine.
  return static_cast<int>(
      std::ceil(static_cast<float>(_dataCount) / static_cast<float>(PerLine())));
}

// Changes only the number and the content's size; items are neither made nor removed until the
// window is next updated.
void UIMultiScroller::SetDataCount(int n) {
  _dataCount = n;
  UpdateTotalWidth();
}

std::vector<UIMultiScrollIndex*> UIMultiScroller::LiveItems() const {
  std::vector<UIMultiScrollIndex*> out;
  if (!_itemList) return out;
  for (const auto& r : *_itemList) {
    if (UIMultiScrollIndex* i = r.Get()) out.push_back(i);
  }
  return out;
}

void UIMultiScroller::UpdateTotalWidth() {
  platform::RectTransform* c = _content.Get();
  if (c == nullptr) return;
  const float L = static_cast<float>(LineCount());
  const float p = static_cast<float>(cellPadiding);
  // Starts from the current size so that the axis across the scroll direction keeps its value.
  platform::Vector2 size = c->SizeDelta();
  if (_movement == Arrangement::Vertical) {
    // Padding lies between lines only: 3 lines of 100 with padding 5 need 310, plus the two
    // margins.
    size.y = TopStillHeight + BottomStillHeight + L * static_cast<float>(cellHeight) + (L - 1) * p;
  } else {
    size.x = LeftStillWidth + RightStillWidth + L * static_cast<float>(cellWidth) + (L - 1) * p;
  }
  c->SetSizeDelta(size);
}

int UIMultiScroller::GetPosIndex() const {
  platform::RectTransform* c = _content.Get();
  if (c == nullptr) return 0;
  const platform::Vector2 pos = c->AnchoredPosition();
  if (_movement == Arrangement::Vertical) {
    return LineAt(std::max(pos.y - TopStillHeight, 0.0f),
                  static_cast<float>(cellHeight + cellPadiding));
  }
  return LineAt(-std::min(pos.x + LeftStillWidth, 0.0f),
                static_cast<float>(cellWidth + cellPadiding));
}

platform::Vector3 UIMultiScroller::GetPosition(int i) const {
  const int n = PerLine();
  const float w = static_cast<float>(cellWidth);
  const float h = static_cast<float>(cellHeight);
  const float p = static_cast<float>(cellPadiding);
  if (_movement == Arrangement::Vertical) {
    return {w * static_cast<float>(i % n), -(h + p) * static_cast<float>(i / n) - TopStillHeight,
            0};
  }
  // Here a line is a column filled from top to bottom: entry 7 with the same sizes lies at x 505
  // plus the left margin, y -210.
  return {LeftStillWidth + (w + p) * static_cast<float>(i / n),
          -(h + p) * static_cast<float>(i % n), 0};
}

void UIMultiScroller::OnValueChange(platform::Vector2) {
  // Scroll events may arrive before the first RestDataCount, when there is no list to update.
  if (!_itemList) return;
  const int k = GetPosIndex();
  // Movement within the same first line ends here, so the window is rebuilt only when a line
  // boundary is crossed.
  if (k == _index) return;
  _index = k;
  const int n = PerLine();
  const long long lo = static_cast<long long>(k) * n;
  const long long hi = (static_cast<long long>(k) + viewCount) * n;
  // Pooling comes before creation so that items leaving on one side can be reused at once on the
  // other.
  PoolOutside(*_itemList, *_unUsedQueue, lo, hi, true);
  // Missing returns a finished list, so CreateItem can append to _itemList without disturbing this
  // loop.
  for (int i : Missing(*_itemList, lo, hi, _dataCount)) CreateItem(i);
}

void UIMultiScroller::CreateItem(int index) {
  if (!_itemList) return;
  UIMultiScrollIndex* item = TakeOldest(*_unUsedQueue);
  if (item != nullptr) {
    // PoolOutside switched it off. Its real index is left alone, so it still names the entry the
    // object was made for.
    item->GetObject().SetActive(true);
  } else {
    platform::SceneObject* o =
        app::GameTools::AddChild(ContentObject(_content), itemTemplate.Get());
    if (o == nullptr) return;
    o->SetActive(true);
    item = o->GetOrAddComponent<UIMultiScrollIndex>();
    // Set before SetIndex below, which passes the real index to the drop callback.
    item->SetRealIndex(index);
  }
  // The scroller must be known before SetIndex, which asks it for the position.
  item->SetScroller(this);
  item->SetIndex(index);
  _itemList->push_back(item);
  // Comes last, so the callback meets an item that is active, placed, named and already in the
  // live list.
  if (onUpdateItem) {
    onUpdateItem(index, item->RealIndex(), &item->GetObject());
  } else {
    app::applog::Info("CreateItem:" + std::to_string(index) + "," +
                      std::to_string(item->RealIndex()));
  }
}

// Zero belongs to the rebuild branch, so an emptied list loses its items too.
void UIMultiScroller::RestDataCount(int count) {
  if (count >= 0) {
    DeletChild();
    restConent();
    // GetPosIndex answers 0 or more, so -1 makes the OnValueChange below pass its same-line test
    // and fill the window.
    _index = -1;
    _itemList.emplace();
    _unUsedQueue.emplace();
    // The count has to be in place before OnValueChange, which creates no entry at or beyond it.
    SetDataCount(count);
    OnValueChange();
    return;
  }
  // A refresh keeps the scroll position and the items: -30 sets 30 entries and refills the live
  // items, but creates none and removes none.
  SetDataCount(-count);
  for (UIMultiScrollIndex* item : LiveItems()) {
    if (onUpdateItem) onUpdateItem(item->Index(), item->RealIndex(), &item->GetObject());
  }
}

void UIMultiScroller::AddItem(int index) {
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > _dataCount || !_itemList) {
    app::applog::Error("添加错误:" + std::to_string(index));
    return;
  }
  // Shifting first frees the index; otherwise the new item would be shifted along with the old
  // one. An item pushed past the window stays live until the first line next changes.
  ShiftFrom(LiveItems(), index);
  CreateItem(index);
  SetDataCount(_dataCount + 1);
}

void UIMultiScroller::DelItem(int index) {
  app::applog::Info("-------");
  if (index < 0 || index > _dataCount - 1 || !_itemList) {
    app::applog::Error("删除错误:" + std::to_string(index));
    return;
  }
  const int maxIndex = DeleteShifting(*_itemList, index);
  // Uses the count from before the deletion, so it must run before SetDataCount lowers it.
  if (RefillAfterDelete(maxIndex, index, _dataCount)) CreateItem(maxIndex);
  SetDataCount(_dataCount - 1);
}

void UIMultiScroller::restConent() {
  if (platform::RectTransform* c = _content.Get()) c->SetAnchoredPosition({0, 0});
}

void UIMultiScroller::DeletChild() {
  platform::SceneObject* c = ContentObject(_content);
  if (c == nullptr) return;
  for (int i = 0; i < c->ChildCount(); ++i) {
    platform::SceneObject* child = c->GetChild(i);
    // Pooled items are made under the content as well and go too, which is why RestDataCount
    // replaces both the list and the pool.
    if (child->GetComponent<app::DontDestoryMark>() == nullptr) child->Destroy();
  }
}

void UIMultiScroller::Rest() {
  for (UIMultiScrollIndex* item : LiveItems()) item->GetObject().Destroy();
}

platform::Component* UIMultiScroller::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  // Copies settings only. The copy has no entries, items or fill callback, so it shows nothing
  // until it gets its own RestDataCount.
  UIMultiScroller* c = CloneAs<UIMultiScroller>(kTarget);
  c->_movement = _movement;
  c->TopStillHeight = TopStillHeight;
  c->BottomStillHeight = BottomStillHeight;
  c->LeftStillWidth = LeftStillWidth;
  c->RightStillWidth = RightStillWidth;
  c->maxPerLine = maxPerLine;
  c->cellPadiding = cellPadiding;
  c->cellWidth = cellWidth;
  c->cellHeight = cellHeight;
  c->viewCount = viewCount;
  c->itemTemplate = kMap.Map(itemTemplate.Get());
  c->_content = _content.Remapped(kMap);
  return c;
}

// --- UIMultiScrollIndex ---

void UIMultiScrollIndex::SetIndex(int value) {
  _index = value;
  if (UIMultiScroller* s = _scroller.Get()) GetTransform().SetLocalPosition(s->GetPosition(value));
  GetObject().SetName("item" + std::to_string(value + 1));
  if (auto* cb = GetObject().GetComponent<app::UICallback>()) {
    // Runs at every placement, including shifts: an item made for entry 0 that now shows entry 3
    // reports 1, 4. _index is stored first, so the callback can read the new value.
    if (cb->DropCallback().IsAlive()) cb->DropCallback().Call(_realIndex + 1, _index + 1);
  }
}

void UIMultiScrollIndex::OnButtonDelClick() {
  // DelItem destroys this item's own object, so nothing that uses the item should follow the call.
  if (UIMultiScroller* s = _scroller.Get()) s->DelItem(_index);
}

void UIMultiScrollIndex::OnButtonAddClick() {
  // Inserts directly after this entry, so this item keeps its index and only later ones shift.
  if (UIMultiScroller* s = _scroller.Get()) s->AddItem(_index + 1);
}

platform::Component* UIMultiScrollIndex::CloneInto(platform::SceneObject& kTarget,
                                                   const platform::CloneMap&) const {
  UIMultiScrollIndex* c = CloneAs<UIMultiScrollIndex>(kTarget);
  c->_index = _index;
  c->_realIndex = _realIndex;
  return c;
}

// --- UIScroller ---

void UIScroller::OnStart() {
  _itemList.clear();
  _unUsedQueue.clear();
  // OnValueChange returns early until this is set, so scroll events before the start are ignored;
  // it has to precede the call below.
  m_bStarted = true;
  SetDataCount(100);
  OnValueChange();
}

void UIScroller::SetDataCount(int n) {
  _dataCount = n;
  UpdateTotalWidth();
}

std::vector<UIScrollIndex*> UIScroller::LiveItems() const {
  std::vector<UIScrollIndex*> out;
  for (const auto& r : _itemList) {
    if (UIScrollIndex* i = r.Get()) out.push_back(i);
  }
  return out;
}

void UIScroller::UpdateTotalWidth() {
  platform::RectTransform* c = _content.Get();
  if (c == nullptr) return;
  const float n = static_cast<float>(_dataCount);
  const float p = static_cast<float>(cellPadiding);
  platform::Vector2 size = c->SizeDelta();
  if (_movement == Arrangement::Vertical) {
    size.y = n * static_cast<float>(cellHeight) + (n - 1) * p;
  } else {
    size.x = n * static_cast<float>(cellWidth) + (n - 1) * p;
  }
  c->SetSizeDelta(size);
}

int UIScroller::GetPosIndex() const {
  platform::RectTransform* c = _content.Get();
  if (c == nullptr) return 0;
  const platform::Vector2 pos = c->AnchoredPosition();
  if (_movement == Arrangement::Vertical)
    return LineAt(pos.y, static_cast<float>(cellHeight + cellPadiding));
  // Not clamped, unlike the grid: an x of 30 gives floor(-30 / 505) = -1, which OnValueChange
  // recognises as overscroll.
  return LineAt(-pos.x, static_cast<float>(cellWidth + cellPadiding));
}

platform::Vector3 UIScroller::GetPosition(int i) const {
  const float f = static_cast<float>(i);
  if (_movement == Arrangement::Vertical)
    return {0, -f * static_cast<float>(cellHeight + cellPadiding), 0};
  return {f * static_cast<float>(cellWidth + cellPadiding), 0, 0};
}

void UIScroller::OnValueChange(platform::Vector2) {
  if (!m_bStarted) return;
  const int k = GetPosIndex();
  // Overscroll past the start leaves the window as it is.
  if (k == _index || k < 0) return;
  _index = k;
  const long long lo = k;
  const long long hi = static_cast<long long>(k) + viewCount;
  // Pooled items stay active here, and CreateItem relies on it: it does not switch a reused item
  // on.
  PoolOutside(_itemList, _unUsedQueue, lo, hi, false);
  for (int i : Missing(_itemList, lo, hi, _dataCount)) CreateItem(i);
}

void UIScroller::CreateItem(int index) {
  UIScrollIndex* item = TakeOldest(_unUsedQueue);
  if (item == nullptr) {
    platform::SceneObject* o =
        app::GameTools::AddChild(ContentObject(_content), itemTemplate.Get());
    if (o == nullptr) return;
    o->SetActive(true);
    item = o->GetOrAddComponent<UIScrollIndex>();
  }
  item->SetScroller(this);
  item->SetIndex(index);
  _itemList.push_back(item);
}

void UIScroller::AddItem(int index) {
  if (index < 0 || index > _dataCount) {
    app::applog::Error("添加错误:" + std::to_string(index));
    return;
  }
  // Same order as in the grid: shift, create, then raise the count.
  ShiftFrom(LiveItems(), index);
  CreateItem(index);
  SetDataCount(_dataCount + 1);
}

void UIScroller::DelItem(int index) {
  if (index < 0 || index > _dataCount - 1) {
    app::applog::Error("删除错误:" + std::to_string(index));
    return;
  }
  const int maxIndex = DeleteShifting(_itemList, index);
  if (RefillAfterDelete(maxIndex, index, _dataCount)) CreateItem(maxIndex);
  SetDataCount(_dataCount - 1);
}

platform::Component* UIScroller::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap& kMap) const {
  // m_bStarted is not copied, so the copy builds its own entries when it starts.
  UIScroller* c = CloneAs<UIScroller>(kTarget);
  c->_movement = _movement;
  c->cellPadiding = cellPadiding;
  c->cellWidth = cellWidth;
  c->cellHeight = cellHeight;
  c->viewCount = viewCount;
  c->itemTemplate = kMap.Map(itemTemplate.Get());
  c->_content = _content.Remapped(kMap);
  return c;
}

// --- UIScrollIndex ---

void UIScrollIndex::SetIndex(int value) {
  _index = value;
  // SetIndex runs again at each reuse and shift; without the flag the listeners would pile up and
  // one click would insert or delete several times.
  if (!m_bBound) {
    // Bound once, when the scroller first places the item.
    m_bBound = true;
    // The listeners hold a reference that can turn out empty, not a raw pointer, and read the
    // index at the click, since it changes after binding.
    platform::Ref<UIScrollIndex> self(this);
    if (platform::Button* add = _buttonAdd.Get()) {
      add->OnClick().AddListener([self] {
        UIScrollIndex* i = self.Get();
        if (i == nullptr) return;
        if (UIScroller* s = i->_scroller.Get()) s->AddItem(i->Index() + 1);
      });
    }
    if (platform::Button* del = _buttonDel.Get()) {
      del->OnClick().AddListener([self] {
        UIScrollIndex* i = self.Get();
        if (i == nullptr) return;
        if (UIScroller* s = i->_scroller.Get()) s->DelItem(i->Index());
      });
    }
  }
  if (UIScroller* s = _scroller.Get()) GetTransform().SetLocalPosition(s->GetPosition(value));
  if (platform::Text* t = _textIndex.Get()) t->SetText(std::to_string(value));
  GetObject().SetName(std::string("Scroll") + (value >= 0 && value < 10 ? "0" : "") +
                      std::to_string(value));
}

void UIScrollIndex::OnStart() {
  // Written at the start only, so this text keeps the index held then, while _textIndex follows
  // each SetIndex.
  if (platform::Text* t = _textOld.Get()) t->SetText(std::to_string(_index));
}

platform::Component* UIScrollIndex::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap& kMap) const {
  UIScrollIndex* c = CloneAs<UIScrollIndex>(kTarget);
  c->_textIndex = _textIndex.Remapped(kMap);
  c->_textOld = _textOld.Remapped(kMap);
  c->_buttonAdd = _buttonAdd.Remapped(kMap);
  c->_buttonDel = _buttonDel.Remapped(kMap);
  // The bound flag is left out, so the copy attaches listeners to its own buttons when it is first
  // placed.
  c->_index = _index;
  return c;
}

}  // namespace ui
