// Panel layering by canvas sorting orders. UISorting, on the windows' attach node, gives child i
// (its sibling index, dying children included) the local depth -10 i and, through its
// UISortingRoot, an override-sorting canvas of order 10 i; it does so when enabled and on
// "ResortUI", then sends "ResortUIEffect". UISortingOrder, on an effect inside a window, puts every
// renderer below it (inactive ones too) at the window's order plus orderPlus, and with
// createCanvas an override-sorting canvas of its own at that order; it refreshes when enabled, when
// it starts and on "ResortUIEffect". UIEffectOrder forces orderPlus 1; UICoverEffectOrder forces 2
// and a canvas, whatever was authored.
#pragma once

#include "app/core/ICommand.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Canvas.h"

namespace ui {

class UISortingRoot : public platform::Component {
 public:
  platform::Ref<platform::Canvas> cvsSelf;
  int sortingOrder = 0;

  void SetOrder(int iOrder);
  // Makes the window's override-sorting canvas on first use (a raycaster brings it along).
  void initCanvas();

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

class UISorting : public platform::Component, public app::ICommand {
 public:
  void ReSort();
  void OnMessage(app::IMessage& message) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap&) const override {
    return CloneAs<UISorting>(kTarget);
  }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool m_bRegistered = false;
};

class UISortingOrder : public platform::Component, public app::ICommand {
 public:
  int orderPlus = 1;
  bool createCanvas = false;
  platform::Ref<UISortingRoot> sortingRoot;

  void refreshOrder();
  void OnMessage(app::IMessage& message) override;
  // The values a subclass always uses (applied when created and after template data).
  virtual void ApplyForcedValues() {}

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override { ApplyForcedValues(); }
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void CopyOrderTo(UISortingOrder& c) const;

 private:
  bool m_bRegistered = false;
};

class UIEffectOrder : public UISortingOrder {
 public:
  void ApplyForcedValues() override { orderPlus = 1; }
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

class UICoverEffectOrder : public UISortingOrder {
 public:
  void ApplyForcedValues() override {
    orderPlus = 2;
    createCanvas = true;
  }
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

}  // namespace ui
