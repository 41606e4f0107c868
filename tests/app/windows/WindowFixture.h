// A client world with the archive and resource managers, the UI root of the first scene
// ("UIRoot/CanvasRoot/UIAttach", "UIRoot_Perspective/UIAttach") below the root object, the window
// host, a receiver that counts "ResortUI" and a script VM with the client's script API.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "app/cache/CacheMgr.h"
#include "app/core/Controller.h"
#include "app/core/ICommand.h"
#include "app/core/NotiConst.h"
#include "app/script/ScriptApi.h"
#include "app/windows/AppView.h"
#include "app/windows/CreateWndData.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace app::test {

// Counts the messages of one name.
class MessageCounter : public ICommand {
 public:
  explicit MessageCounter(std::string strName) : m_strName(std::move(strName)) {
    AppFacade::Instance().Controller().RegisterCommands(*this, {m_strName});
  }
  void OnMessage(IMessage& message) override {
    if (message.Name() == m_strName) ++count;
  }
  int count = 0;

 private:
  std::string m_strName;
};

// A window template: a root with a title label, as JSON.
inline std::string WindowJson(const std::string& name, const std::string& extraChildren = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}], "children": [
             {"name": "Title", "components": [{"type": "Text", "text": "title"}]})" +
         extraChildren + "]}";
}

class WindowWorld : public AssetWorld {
 protected:
  WindowWorld() {
    CacheMgr<TemplateCache>::Instance().Reset();
    platform::World& w = m_w.World();
    platform::SceneObject* uiRoot = w.CreateObject("UIRoot", m_w.Root());
    canvasRoot = w.CreateObject("CanvasRoot", uiRoot);
    attach = w.CreateObject("UIAttach", canvasRoot);
    platform::SceneObject* perspectiveRoot = w.CreateObject("UIRoot_Perspective", m_w.Root());
    perspectiveAttach = w.CreateObject("UIAttach", perspectiveRoot);
    view = m_w.Root()->AddComponent<AppView>();
  }
  ~WindowWorld() override { CacheMgr<TemplateCache>::Instance().Reset(); }

  // A VM with the client's script API and a global `journal`.
  platform::ScriptVm& Vm() {
    if (!m_pVm) {
      m_pVm = std::make_unique<platform::ScriptVm>();
      m_pVm->Start();
      BindScriptApi(*m_pVm);
      m_pVm->DoString("journal = {} function note(s) journal[#journal + 1] = tostring(s) end");
    }
    return *m_pVm;
  }
  std::vector<std::string> Journal() {
    std::vector<std::string> out;
    for (const platform::ScriptValue& v : Vm().GetTable("journal").ToArray())
      out.push_back(v.ToText());
    return out;
  }

  // Steps frames until the test holds (at most `iMax` frames).
  bool FramesUntil(const std::function<bool()>& test, int iMax = 30) {
    for (int i = 0; i < iMax && !test(); ++i) Frames(1);
    return test();
  }

  // The run's log file (the manual clock's start time names it).
  std::string LogFile() const { return m_w.Persistent() + "/log_20240305_07_08_09.log"; }

  std::shared_ptr<CreateWndData> Request(const std::string& strTemplate,
                                         const std::string& strWndName) {
    auto d = std::make_shared<CreateWndData>();
    d->TemplateName = strTemplate;
    d->WndName = strWndName;
    return d;
  }

  platform::SceneObject* canvasRoot = nullptr;
  platform::SceneObject* attach = nullptr;
  platform::SceneObject* perspectiveAttach = nullptr;
  AppView* view = nullptr;
  MessageCounter resort{NotiConst::RESORTING_UI};

 private:
  std::unique_ptr<platform::ScriptVm> m_pVm;
};

}  // namespace app::test
