/*
 * Tests the containers that playback steps through: SortableList releases the elements of one
 * period as time passes, BaseProcedural moves from period to period, and SortObject looks up the
 * value that holds at a time. The list keeps a cursor on the last element released, and
 * BaseProcedural resets it when a seek selects a period. Moving on with ToNextPeriod goes by
 * period index, while SetTime0 goes by end time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "match_engine/timeline/BaseProcedural.h"
#include "match_engine/timeline/SortObject.h"
#include "match_engine/timeline/Sortable.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra {
namespace {

struct Item : Sortable {
  explicit Item(float t) { time = t; }
};

// The times are appended as given, without sorting, which lets a test put an early element behind
// a later one.
std::shared_ptr<SortableList<Item>> Period(int index, float end, std::vector<float> times = {}) {
  auto p = std::make_shared<SortableList<Item>>();
  p->SetIndex(index);
  p->SetEndTime(end);
  for (float t : times) p->Add(std::make_shared<Item>(t));
  return p;
}

std::vector<float> Times(const std::vector<std::shared_ptr<Item>>& items) {
  std::vector<float> out;
  for (const auto& i : items) out.push_back(i->time);
  return out;
}

TEST(SortableListTest, ReleasesInAppendOrderAndStopsAtTheFirstElementNotDue) {
  auto list = Period(1, 10, {1, 3, 0, 2});
  // The walk stops at 3, so 0 and 2 behind it are held back although their times have passed.
  EXPECT_EQ(Times(list->GetNextUntil(2.5f)), (std::vector<float>{1}));
  EXPECT_EQ(list->Cursor(), 0);
  EXPECT_TRUE(list->GetNextUntil(2.9f).empty());
  // Once 3 is due, the two elements waiting behind it come out in the same call.
  EXPECT_EQ(Times(list->GetNextUntil(3)), (std::vector<float>{3, 0, 2}));
  EXPECT_EQ(list->Cursor(), 3);
  EXPECT_TRUE(list->GetNextUntil(100).empty());

  list->Reset();
  // -1 means that nothing has been released yet; otherwise the cursor is the index of the last
  // element released.
  EXPECT_EQ(list->Cursor(), -1);
  EXPECT_EQ(Times(list->GetNextUntil(3)), (std::vector<float>{1, 3, 0, 2}));
}

TEST(SortableListTest, LastUntilWalksAsGetNextUntilAndKeepsTheLastDue) {
  auto list = Period(1, 10, {1, 3, 0, 2});
  // A twin list, since both calls move the cursor and cannot share one list.
  auto same = Period(1, 10, {1, 3, 0, 2});
  // The five times cover nothing due yet, one element, nothing new, the remaining three at once,
  // and an exhausted list.
  for (float t : {0.5f, 2.5f, 2.9f, 3.0f, 100.0f}) {
    const auto due = same->GetNextUntil(t);
    const auto* last = list->LastUntil(t);
    ASSERT_EQ(last == nullptr, due.empty()) << t;
    EXPECT_EQ(list->Cursor(), same->Cursor()) << t;
    if (last == nullptr) continue;
    // The result points into the list's own storage. The cast is sound because a non-null result
    // means the cursor is at least 0.
    EXPECT_EQ(last, &(*list)[static_cast<size_t>(list->Cursor())]) << t;
    EXPECT_EQ((*last)->time, due.back()->time) << t;
  }
}

TEST(SortableListTest, EqualTimesAreReleasedTogetherAndEnumerationLeavesTheCursor) {
  auto list = Period(1, 10, {1, 1, 2});
  std::vector<float> all;
  for (const auto& i : *list) all.push_back(i->time);
  EXPECT_EQ(all, (std::vector<float>{1, 1, 2}));
  EXPECT_EQ(list->Cursor(), -1);
  EXPECT_EQ(Times(list->GetNextUntil(1)), (std::vector<float>{1, 1}));
}

TEST(BaseProceduralTest, PeriodSwitching) {
  BaseProcedural<Item> t;
  EXPECT_EQ(t.MaxValidTime(), 0);
  EXPECT_EQ(t.ToNextPeriod(), nullptr);

  auto p1 = Period(1, 10);
  t.AddPeriod(p1);
  // Adding the first period sets the index one below it, so nothing is current until ToNextPeriod
  // is called.
  EXPECT_EQ(t.CurrentPeroid(), 0);
  EXPECT_EQ(t.MaxPeriod(), 1);
  EXPECT_EQ(t.MaxValidTime(), 10);
  EXPECT_EQ(t.CurrentSortables(), nullptr);
  EXPECT_EQ(t.ToNextPeriod(), p1);
  EXPECT_EQ(t.CurrentPeriodMaxVlidTime(), 10);
  // At the last index nothing changes.
  EXPECT_EQ(t.ToNextPeriod(), nullptr);
  EXPECT_EQ(t.CurrentPeroid(), 1);

  // A missing index: the index advances, the current period stays.
  auto p3 = Period(3, 30);
  // Index 2 is left out on purpose: reaching period 3 from period 1 takes two calls, and the first
  // returns null.
  t.AddPeriod(p3);
  EXPECT_EQ(t.MaxValidTime(), 30);
  EXPECT_EQ(t.ToNextPeriod(), nullptr);
  EXPECT_EQ(t.CurrentPeroid(), 2);
  EXPECT_EQ(t.CurrentSortables(), p1);
  EXPECT_EQ(t.ToNextPeriod(), p3);
  EXPECT_EQ(t.CurrentPeriodMaxVlidTime(), 30);
  EXPECT_EQ(t.GetMaxTime(), 30);
}

TEST(BaseProceduralTest, FirstPeriodStartsBeforeItsOwnIndex) {
  BaseProcedural<Item> t;
  auto p5 = Period(5, 50);
  t.AddPeriod(p5);
  EXPECT_EQ(t.CurrentPeroid(), 4);
  EXPECT_EQ(t.ToNextPeriod(), p5);
}

TEST(BaseProceduralTest, SetTime0SelectsThePeriodWithinTheTolerance) {
  BaseProcedural<Item> t;
  auto p1 = Period(1, 10, {1, 2});
  auto p2 = Period(2, 20, {12});
  auto p3 = Period(3, 30, {25});
  t.AddPeriod(p1);
  t.AddPeriod(p2);
  t.AddPeriod(p3);

  // The end time has a small tolerance: 20.009 still belongs to the period ending at 20, while
  // 20.02 below falls into the next. The time is returned as given, not pulled back to 20.
  EXPECT_EQ(t.SetTime0(20.009f), 20.009f);
  EXPECT_EQ(t.CurrentSortables(), p2);
  EXPECT_EQ(t.CurrentPeroid(), 2);
  EXPECT_EQ(t.CurrentPeriodMaxVlidTime(), 20);
  // Holds the periods before the current one, without the current one itself.
  EXPECT_EQ(t.GetSortableList(), (std::vector<std::shared_ptr<SortableList<Item>>>{p1}));

  // Moves p3's cursor off -1, so that the reset made by SetTime0 shows.
  p3->GetNextUntil(30);
  t.SetTime0(20.02f);
  EXPECT_EQ(t.CurrentSortables(), p3);
  EXPECT_EQ(p3->Cursor(), -1);
  EXPECT_EQ(t.GetSortableList().size(), 2u);

  t.SetTime0(0);
  EXPECT_EQ(t.CurrentSortables(), p1);
  EXPECT_TRUE(t.GetSortableList().empty());

  // Past every period: the current period stays, its cursor is reset.
  p1->GetNextUntil(5);
  t.SetTime0(31);
  EXPECT_EQ(t.CurrentSortables(), p1);
  EXPECT_EQ(p1->Cursor(), -1);
}

TEST(BaseProceduralTest, PeriodsBeforeAnUnlistedCurrentPeriodAreAllOfThem) {
  BaseProcedural<Item> t;
  t.AddPeriod(Period(1, 10));
  t.ToNextPeriod();
  t.ClearPeriods();
  EXPECT_EQ(t.MaxValidTime(), 0);
  EXPECT_EQ(t.MaxPeriod(), 0);
  EXPECT_EQ(t.CurrentPeroid(), 0);
  // The reference to the forgotten period and its end stay.
  EXPECT_NE(t.CurrentSortables(), nullptr);
  EXPECT_EQ(t.CurrentPeriodMaxVlidTime(), 10);
  auto fresh = Period(1, 5);
  t.AddPeriod(fresh);
  // The current period is no longer in the list, so nothing marks where to stop and the new period
  // is counted as well.
  EXPECT_EQ(t.GetSortableList().size(), 1u);
  // Clearing put the index back to 0, which makes a new period 1 the next one.
  EXPECT_EQ(t.ToNextPeriod(), fresh);
}

TEST(SortObjectTest, GetReturnsTheLastEntryAtOrBeforeTheTime) {
  SortObject<int> h;
  EXPECT_EQ(h.Get(5), nullptr);
  h.Add(1, 10);
  h.Add(3, 30);
  // Same time as the entry before: the one added last wins, so Get(3) gives 31.
  h.Add(3, 31);
  h.Add(6, 60);
  // An empty value stands for a time before the first entry, where Get returns null.
  struct Case {
    float time;
    std::optional<int> value;
  } cases[] = {{0.5f, {}}, {1, 10}, {2.9f, 10}, {3, 31}, {5, 31}, {6, 60}, {100, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const int* v = h.Get(c.time);
    if (c.value) {
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, *c.value);
    } else {
      EXPECT_EQ(v, nullptr);
    }
  }
  h.Clear();
  EXPECT_EQ(h.Get(100), nullptr);
}

}  // namespace
}  // namespace Tobra
