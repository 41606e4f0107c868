/*
 * Builds the pages, tags and dots from templates and keeps one chosen index that the highlights
 * and the scroll position follow. Tag clicks and drag ends only pick the index and raise
 * needTween; OnUpdate then moves the view step by step until it rests on that page's entry in
 * indexBarValue. Initialize has to run first, since the choosing, dragging and gliding code does
 * nothing while indexBarValue is empty.
 */
#include "ui/widgets/carousels/RecruitControl.h"

#include <cmath>
#include <string>

#include "app/core/ExtendUtil.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"

namespace ui {

using platform::SceneObject;

// --- tagButton ---

void tagButton::SetRecrAndIndex(RecruitControl* r, int i) {
  // Meant to run once per copied tag, because each call adds a further click listener to the
  // button.
  recr = r;
  index = i;
  auto* button = GetObject().GetComponent<platform::Button>();
  if (button == nullptr) return;
  platform::Ref<tagButton> self(this);
  button->OnClick().AddListener([self] {
    if (tagButton* t = self.Get()) t->OnClick();
  });
}

void tagButton::OnClick() {
  if (RecruitControl* r = recr.Get()) r->onClickTag(index);
}

platform::Component* tagButton::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap&) const {
  tagButton* c = CloneAs<tagButton>(kTarget);
  c->index = index;
  // The chooser reference is copied without going through the clone map, so the copy still points
  // at the same chooser.
  c->recr = recr;
  return c;
}

// --- RecruitControl ---

namespace {

// A copy of the template under `parent`'s content, at scale 1 and active.
SceneObject* Copy(SceneObject* tmpl, SceneObject* parent) {
  if (tmpl == nullptr || parent == nullptr) return nullptr;
  SceneObject* o = app::ExtendUtil::CloneThis(tmpl, parent);
  if (o == nullptr) return nullptr;
  o->GetTransform().SetLocalScale({1, 1, 1});
  o->SetActive(true);
  return o;
}

SceneObject* ContentOf(platform::ScrollRect* s) {
  platform::RectTransform* c = s != nullptr ? s->Content() : nullptr;
  return c != nullptr ? &c->GetObject() : nullptr;
}

SceneObject* HiddenChild(SceneObject* o, const char* name) {
  SceneObject* c = o != nullptr ? o->FindChild(name) : nullptr;
  if (c != nullptr) c->SetActive(false);
  return c;
}

}  // namespace

void RecruitControl::Initialize(int count) {
  if (count <= 0) return;
  // The scroll range 0 to 1 is split between the pages: 5 pages give a = 0.25, positions 0, 0.25,
  // 0.5, 0.75 and 1, and a turn threshold of 0.05. A single page has no gap to divide by, so it
  // sits at 0 with threshold 1.
  const float a = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
  targdiff = count > 1 ? a / 5 : 1;
  indexBarValue.assign(count, 0);
  tagLightGrp.assign(count, {});
  lightGroup.assign(count, {});
  for (int i = 0; i < count; ++i) {
    indexBarValue[i] = a * static_cast<float>(i);
    const std::string number = std::to_string(i + 1);
    if (SceneObject* t = Copy(tagItem.Get(), ContentOf(tagScroll.Get()))) {
      t->SetName("tagItem" + number);
      if (auto* b = t->GetComponent<tagButton>()) b->SetRecrAndIndex(this, i);
      tagLightGrp[i] = HiddenChild(t, "lightImg");
    }
    if (SceneObject* r = Copy(recrItem.Get(), ContentOf(recrScroll.Get())))
      r->SetName("recrItem" + number);
    if (SceneObject* p = Copy(pointItem.Get(), pointBg.Get()))
      lightGroup[i] = HiddenChild(p, "Image");
  }
  // Runs last, because it needs the filled position and highlight lists.
  choose(0);
}

void RecruitControl::choose(int index) {
  if (index < 0 || index >= static_cast<int>(indexBarValue.size())) return;
  choosenIndex = index;
  for (auto* group : {&lightGroup, &tagLightGrp}) {
    for (const auto& o : *group) {
      if (SceneObject* p = o.Get()) p->SetActive(false);
    }
    // Both lists have the length of indexBarValue, so the range test above covers them too.
    // Entries whose copy or highlight child was not found stay null and are skipped.
    if (SceneObject* p = (*group)[index].Get()) p->SetActive(true);
  }
}

void RecruitControl::onClickTag(int index) {
  if (index == choosenIndex) return;
  choose(index);
  // The highlights switch at once; the view itself follows over the next frames.
  needTween = true;
}

float RecruitControl::BannerValue() const {
  platform::ScrollRect* s = recrScroll.Get();
  return s != nullptr ? s->HorizontalNormalizedPosition() : 0.0f;
}

void RecruitControl::onScrollValueChange() {
  if (needTween || indexBarValue.empty() || recrScroll.Get() == nullptr) return;
  const float v = BannerValue();
  // Overscroll beyond either end turns no page, and this form of the test also drops NaN.
  if (!(v >= 0 && v <= 1)) return;
  const float t = indexBarValue[choosenIndex];
  const float d = std::fabs(v - t);
  // With 5 pages and page 1 chosen (0.25), a release at 0.31 is 0.06 away, over the 0.05
  // threshold, and chooses page 2; a release at 0.28 stays on page 1. Stepping past the first or
  // last page is refused by choose.
  if (d < targdiff) return;
  if (v > t) {
    choose(choosenIndex + 1);
  } else if (v < t) {
    choose(choosenIndex - 1);
  }
}

void RecruitControl::MoveTo(float dt) {
  platform::ScrollRect* s = recrScroll.Get();
  if (s == nullptr || indexBarValue.empty()) return;
  const float t = indexBarValue[choosenIndex];
  float v = BannerValue();
  // dt serves directly as the distance, so a glide from 0.31 to 0.5 takes 0.19 seconds. A step
  // that would pass the target is cut to it, otherwise the view would swing around the page
  // without coming to rest.
  if (v < t) {
    v += dt;
    if (v >= t) {
      v = t;
      needTween = false;
    }
  } else if (v > t) {
    v -= dt;
    if (v <= t) {
      v = t;
      needTween = false;
    }
  } else {
    needTween = false;
    return;
  }
  s->SetHorizontalNormalizedPosition(v);
  if (platform::ScrollRect* tags = tagScroll.Get()) tags->SetHorizontalNormalizedPosition(v);
}

void RecruitControl::OnStart() {
  eScrollRect* s = recrScroll.Get();
  if (s == nullptr) return;
  platform::Ref<RecruitControl> self(this);
  // A new drag cancels a running glide, which would otherwise pull against the finger, and opens
  // the page test that needTween blocks.
  s->BeginDragEvent.AddListener([self] {
    if (RecruitControl* r = self.Get()) r->needTween = false;
  });
  s->EndDragEvent.AddListener([self] {
    if (RecruitControl* r = self.Get()) {
      // The test comes before the flag is set, since it returns at once while needTween is true.
      // The glide starts even when no page was turned, to bring the view back onto its page.
      r->onScrollValueChange();
      r->needTween = true;
    }
  });
}

void RecruitControl::OnUpdate(float dt) {
  if (needTween) MoveTo(dt);
}

platform::Component* RecruitControl::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap& kMap) const {
  RecruitControl* c = CloneAs<RecruitControl>(kTarget);
  // Links and templates are mapped into the copied hierarchy; the page lists are not handed over,
  // so the copy gets its own from Initialize.
  c->tagScroll = tagScroll.Remapped(kMap);
  c->recrScroll = recrScroll.Remapped(kMap);
  c->pointBg = kMap.Map(pointBg.Get());
  c->tagItem = kMap.Map(tagItem.Get());
  c->recrItem = kMap.Map(recrItem.Get());
  c->pointItem = kMap.Map(pointItem.Get());
  return c;
}

}  // namespace ui
