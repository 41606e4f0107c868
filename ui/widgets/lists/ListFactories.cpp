/*
 * Registers the template readers of the list widgets: grids and scrollers, tab bars and pages,
 * steppers and the reuse list. A reader copies the authored fields over the component's defaults.
 * Where a widget follows a scroll rect or a scrollbar, its reader also subscribes it to that
 * control's value-changed event, so later scrolling calls the widget directly. Enum fields pass
 * through an int and are taken only when they are 0 or 1. RegisterListComponentFactories runs all
 * the groups and has to come before the first template that names one of these types.
 */
#include "ui/widgets/lists/ListFactories.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/core/DontDestoryMark.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/UiFactories.h"
#include "ui/widgets/lists/ListFieldReaders.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"
#include "ui/widgets/lists/ReuseList.h"
#include "ui/widgets/lists/ScrollSteppers.h"
#include "ui/widgets/lists/TabBar.h"
#include "ui/widgets/lists/UIMultiScroller.h"
#include "ui/widgets/lists/eScrollRect.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;
namespace R = list_fields;

// The scene's wiring of a scroll rect's value-changed event to a widget: `step` runs on the
// widget while it lives.
template <class W, class F>
void WireScrollRect(W& w, const Json& d, const TemplateContext& c, F step) {
  // The "scrollRect" reference serves only this wiring and is not stored in the widget. When it is
  // absent, or its object has no ScrollRect, the widget gets no scroll events from here.
  platform::SceneObject* o = R::ObjectAt(d, "scrollRect", c);
  platform::ScrollRect* s = o != nullptr ? o->GetComponent<platform::ScrollRect>() : nullptr;
  if (s == nullptr) return;
  // The listener holds a Ref and not the plain pointer, because the scroll rect can outlive the
  // widget; the event then finds no widget and does nothing.
  platform::Ref<W> self(&w);
  s->OnValueChanged().AddPersistentListener([self, step](platform::Vector2 v) {
    if (W* p = self.Get()) step(*p, v);
  });
}

// For widgets whose OnValueChange takes the new scroll position as it comes. ReuseList calls
// WireScrollRect itself, since its handler takes no argument.
template <class W>
void WireWindowUpdate(W& w, const Json& d, const TemplateContext& c) {
  WireScrollRect(w, d, c, [](W& p, platform::Vector2 v) { p.OnValueChange(v); });
}

// Reads an enum by its number. Starting from the present value makes a missing field change
// nothing, and the range check keeps other numbers out of E: 1 is stored, 2 leaves the default.
template <class E>
void ReadArrangement(const Json& d, E& out) {
  int m = static_cast<int>(out);
  R::Integer(d, "_movement", m);
  if (m == 0 || m == 1) out = static_cast<E>(m);
}

void RegisterGridFactories() {
  ComponentFactories::RegisterType<UIMultiScroller>(
      "UIMultiScroller", [](UIMultiScroller& m, const Json& d, const TemplateContext& c) {
        ReadArrangement(d, m._movement);
        R::Number(d, "TopStillHeight", m.TopStillHeight);
        R::Number(d, "BottomStillHeight", m.BottomStillHeight);
        R::Number(d, "LeftStillWidth", m.LeftStillWidth);
        R::Number(d, "RightStillWidth", m.RightStillWidth);
        R::Integer(d, "maxPerLine", m.maxPerLine);
        R::Integer(d, "cellPadiding", m.cellPadiding);
        R::Integer(d, "cellWidth", m.cellWidth);
        R::Integer(d, "cellHeight", m.cellHeight);
        R::Integer(d, "viewCount", m.viewCount);
        R::Object(d, "itemTemplate", c, m.itemTemplate);
        R::Link(d, "_content", c, m._content);
        WireWindowUpdate(m, d, c);
      });
  // A null reader: templates can name the type, but no fields are read for it.
  ComponentFactories::RegisterType<UIMultiScrollIndex>("UIMultiScrollIndex", nullptr);
  ComponentFactories::RegisterType<app::DontDestoryMark>("DontDestoryMark", nullptr);
  ComponentFactories::RegisterType<UIScroller>(
      "UIScroller", [](UIScroller& m, const Json& d, const TemplateContext& c) {
        ReadArrangement(d, m._movement);
        R::Integer(d, "cellPadiding", m.cellPadiding);
        R::Integer(d, "cellWidth", m.cellWidth);
        R::Integer(d, "cellHeight", m.cellHeight);
        R::Integer(d, "viewCount", m.viewCount);
        R::Object(d, "itemTemplate", c, m.itemTemplate);
        R::Link(d, "_content", c, m._content);
        WireWindowUpdate(m, d, c);
      });
  ComponentFactories::RegisterType<UIScrollIndex>(
      "UIScrollIndex", [](UIScrollIndex& i, const Json& d, const TemplateContext& c) {
        R::Link(d, "_textIndex", c, i._textIndex);
        R::Link(d, "_textOld", c, i._textOld);
        R::Link(d, "_buttonAdd", c, i._buttonAdd);
        R::Link(d, "_buttonDel", c, i._buttonDel);
      });
}

void RegisterPagedFactories() {
  ComponentFactories::RegisterType<TabBar>("TabBar",
                                           [](TabBar& t, const Json& d, const TemplateContext& c) {
                                             R::LinkList(d, "togs", c, t.togs);
                                           });
  // This type has no template fields beyond those of a scroll rect, so the platform's reader is
  // registered directly.
  ComponentFactories::RegisterType<eScrollRect>("eScrollRect", &platform::ReadScrollRectFields);
  ComponentFactories::RegisterType<NestScrollControler>(
      "NestScrollControler", [](NestScrollControler& n, const Json& d, const TemplateContext& c) {
        // The scroll rect part is filled by the platform's reader; without this call its authored
        // settings would be lost and only the two fields below would be read.
        platform::ReadScrollRectFields(n, d, c);
        R::Number(d, "MoveMul", n.MoveMul);
        R::Flag(d, "canDrag", n.canDrag);
      });
  ComponentFactories::RegisterType<ScrollViewHelper>(
      "ScrollViewHelper", [](ScrollViewHelper& h, const Json& d, const TemplateContext& c) {
        // As in ReadArrangement, the default goes in and only 0 or 1 come out, so a Style of 5
        // keeps the default.
        int style = static_cast<int>(h.Style);
        R::Integer(d, "Style", style);
        if (style == 0 || style == 1)
          h.Style = static_cast<ScrollViewHelper::ParentScrollStyle>(style);
        R::Link(d, "tabBar", c, h.tabBar);
        R::Integer(d, "ChildNum", h.ChildNum);
        R::Integer(d, "StarIndex", h.StarIndex);
        R::Number(d, "MoveSpeed", h.MoveSpeed);
        R::Number(d, "LerpFactor", h.LerpFactor);
        R::Link(d, "LeftBtn", c, h.LeftBtn);
        R::Link(d, "RightBtn", c, h.RightBtn);
        R::Object(d, "bg", c, h.bg);
      });
  ComponentFactories::RegisterType<NestedDrag>(
      "NestedDrag", [](NestedDrag& n, const Json& d, const TemplateContext& c) {
        R::Link(d, "anotherScrollRect", c, n.anotherScrollRect);
        R::Flag(d, "thisIsUpAndDown", n.thisIsUpAndDown);
      });
  ComponentFactories::RegisterType<NestedDragHelper>(
      "NestedDragHelper", [](NestedDragHelper& n, const Json& d, const TemplateContext& c) {
        R::Link(d, "HelpTag", c, n.HelpTag);
      });
}

void RegisterPageFactories() {
  ComponentFactories::RegisterType<PageView>(
      "PageView", [](PageView& p, const Json& d, const TemplateContext& c) {
        R::Number(d, "width", p.width);
        R::Number(d, "smooting", p.smooting);
        R::Number(d, "sensitivity", p.sensitivity);
        R::Flag(d, "autoInit", p.autoInit);
        R::Integer(d, "initCount", p.initCount);
        R::Flag(d, "initloop", p.initloop);
        R::Integer(d, "initIndex", p.initIndex);
        R::Link(d, "tabBar", c, p.tabBar);
        R::LinkList(d, "toggles", c, p.toggles);
      });
  ComponentFactories::RegisterType<autoScrollPanel>(
      "autoScrollPanel", [](autoScrollPanel& a, const Json& d, const TemplateContext& c) {
        R::Number(d, "width", a.width);
        R::Object(d, "bg", c, a.bg);
      });
  ComponentFactories::RegisterType<PageMoveScroll>(
      "PageMoveScroll", [](PageMoveScroll& p, const Json& d, const TemplateContext&) {
        R::Flag(d, "needScriptToInit", p.needScriptToInit);
      });
}

void RegisterStepperFactories() {
  ComponentFactories::RegisterType<HandbookScrollView>(
      "HandbookScrollView", [](HandbookScrollView& h, const Json& d, const TemplateContext& c) {
        R::Link(d, "bar", c, h.bar);
        R::Link(d, "content", c, h.content);
        R::Number(d, "moveOffX", h.moveOffX);
        // Elements are appended in authored order, one entry for each, so positions in icons
        // follow the JSON. A value that is not an array is skipped.
        if (auto it = d.find("icons"); it != d.end() && it->is_array()) {
          for (const Json& n : *it) h.icons.emplace_back(c.GetObject(n));
        }
      });
  ComponentFactories::RegisterType<HandbookClub>(
      "HandbookClub", [](HandbookClub& h, const Json& d, const TemplateContext& c) {
        R::Link(d, "scrollbar", c, h.scrollbar);
        R::Integer(d, "maxCount", h.maxCount);
        R::Integer(d, "showCount", h.showCount);
      });
  ComponentFactories::RegisterType<ScrollViewBtn>(
      "ScrollViewBtn", [](ScrollViewBtn& b, const Json& d, const TemplateContext& c) {
        R::Number(d, "moveSpeed", b.moveSpeed);
        R::Number(d, "movePre", b.movePre);
        R::Link(d, "rightBtn", c, b.rightBtn);
        R::Link(d, "leftBtn", c, b.leftBtn);
      });
  ComponentFactories::RegisterType<ScrollBarHideBtn>(
      "ScrollBarHideBtn", [](ScrollBarHideBtn& b, const Json& d, const TemplateContext& c) {
        int pos = static_cast<int>(b.pos);
        R::Integer(d, "pos", pos);
        if (pos == 0 || pos == 1) b.pos = static_cast<ScrollBarHideBtn::BTN_Position>(pos);
        R::Link(d, "Target", c, b.Target);
        // The scene binds the scrollbar's value-changed event to the button.
        platform::SceneObject* o = R::ObjectAt(d, "Target", c);
        // The subscription needs the scrollbar itself, so the object is looked up here in addition
        // to the link stored above.
        auto* bar = o != nullptr ? o->GetComponent<platform::Scrollbar>() : nullptr;
        // This leaves the whole reader, so a new field must be read above it or it would be lost
        // for buttons without a scrollbar.
        if (bar == nullptr) return;
        platform::Ref<ScrollBarHideBtn> self(&b);
        // The bar's value is dropped, as OnBarValueChange takes no argument. The Ref guards
        // against a bar that outlives the button.
        bar->OnValueChanged().AddPersistentListener([self](float) {
          if (ScrollBarHideBtn* p = self.Get()) p->OnBarValueChange();
        });
      });
  ComponentFactories::RegisterType<ScrollMoving>("ScrollMoving", nullptr);
  ComponentFactories::RegisterType<LoopScrollView>(
      "LoopScrollView", [](LoopScrollView& l, const Json& d, const TemplateContext&) {
        R::Integer(d, "thisView", l.thisView);
      });
  ComponentFactories::RegisterType<LoopScrollRing>(
      "LoopScrollRing", [](LoopScrollRing& l, const Json& d, const TemplateContext&) {
        R::Vec2(d, "padding", l.padding);
        R::Number(d, "itemWidth", l.itemWidth);
        R::Number(d, "lerpSpeed", l.lerpSpeed);
      });
}

void RegisterReuseListFactory() {
  ComponentFactories::RegisterType<ReuseList>(
      "ReuseList", [](ReuseList& l, const Json& d, const TemplateContext& c) {
        R::Object(d, "titleTemp", c, l.titleTemp);
        R::Object(d, "itemTemp", c, l.itemTemp);
        R::Object(d, "content", c, l.content);
        R::Integer(d, "lineCount", l.lineCount);
        // The padding is taken whole or not at all and needs exactly four elements. [4, 8, 2.9, 6]
        // gives 4, 8, 2, 6, with the fraction cut off; [4, 8, "x", 6] or a list of three keeps the
        // default.
        if (auto it = d.find("padding"); it != d.end() && it->is_array() && it->size() == 4) {
          int v[4] = {0, 0, 0, 0};
          bool ok = true;
          for (int i = 0; i < 4; ++i) {
            // Once false, ok stays false, so get runs only on numbers; on a string it would throw.
            // By then v may be partly filled, which is why padding is assigned only after the
            // loop.
            ok = ok && (*it)[i].is_number();
            if (ok) v[i] = static_cast<int>((*it)[i].get<double>());
          }
          if (ok) l.padding = {v[0], v[1], v[2], v[3]};
        }
        R::Vec2(d, "spacing", l.spacing);
        R::Flag(d, "DebugModel", l.DebugModel);
        // The scroll position is dropped here; the event only tells the list that something moved.
        WireScrollRect(l, d, c, [](ReuseList& p, platform::Vector2) { p.onValueChanged(); });
      });
}

}  // namespace

// The groups register different type names, so none relies on another having run. A new group
// function takes effect only once it is called here.
void RegisterListComponentFactories() {
  RegisterGridFactories();
  RegisterPagedFactories();
  RegisterPageFactories();
  RegisterStepperFactories();
  RegisterReuseListFactory();
}

}  // namespace ui
