// A paged banner chooser: one banner page per entry in a horizontal scroll view, a strip of tag
// buttons and a row of page dots. A drag ending a fifth of a page (or more) away from the chosen
// page turns one page; then the view glides onto the chosen page at one scrollbar range per
// second, the tag strip following.
#pragma once

#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/ScrollRect.h"
#include "ui/widgets/lists/eScrollRect.h"

namespace ui {

class RecruitControl;

// A tag button of the chooser: a click chooses its page.
class tagButton : public platform::Component {
 public:
  int index = 0;
  platform::Ref<RecruitControl> recr;

  // Stores both and adds OnClick as a click listener of the button on this object.
  void SetRecrAndIndex(RecruitControl* r, int i);
  void OnClick();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

class RecruitControl : public platform::Component {
 public:
  platform::ComponentLink<platform::ScrollRect> tagScroll;
  platform::ComponentLink<eScrollRect> recrScroll;
  platform::Ref<platform::SceneObject> pointBg;
  platform::Ref<platform::SceneObject> tagItem;
  platform::Ref<platform::SceneObject> recrItem;
  platform::Ref<platform::SceneObject> pointItem;
  int choosenIndex = 0;
  float targdiff = 0;
  std::vector<float> indexBarValue;
  std::vector<platform::Ref<platform::SceneObject>> tagLightGrp;
  std::vector<platform::Ref<platform::SceneObject>> lightGroup;
  bool needTween = false;

  // Builds `count` tags, pages and dots (objects of earlier calls stay), then chooses page 0.
  void Initialize(int count);
  // Shows the highlights of page `index`; an index outside the pages does nothing.
  void choose(int index);
  void onClickTag(int index);
  // The page test at the end of a drag: turns at most one page.
  void onScrollValueChange();
  // One glide step of `dt` seconds toward the chosen page.
  void MoveTo(float dt);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  float BannerValue() const;
};

}  // namespace ui
