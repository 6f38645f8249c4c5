// The sample update screen: the phase, a bar with its percentage and what is being done, and the prompts and retry
// tips of the update steps. It installs itself as the report handler of the first five steps, so whichever of this
// screen and the application's bridge installs last gets the reports. Opened by the sample host.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/SingletonUI.h"

namespace Engine {
class Button;
class Slider;
}  // namespace Engine

namespace Corvane::HotUpdate {

// The widgets, as the template names them.
class CUUIBinds : public UIWidgetBinds {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> state;
    Engine::Ref<Engine::Text> ProgressText;
    Engine::Ref<Engine::Text> stateInfo;
    // The two-button prompt.
    Engine::Ref<Engine::SceneObject> ask;
    Engine::Ref<Engine::Button> cancle;
    Engine::Ref<Engine::Button> ok;
    Engine::Ref<Engine::Text> CancleText;
    Engine::Ref<Engine::Text> OkText;
    Engine::Ref<Engine::Text> AskText;
    // The one-button tip.
    Engine::Ref<Engine::SceneObject> tip;
    Engine::Ref<Engine::Button> tipButton;
    Engine::Ref<Engine::Text> TipButtonText;
    Engine::Ref<Engine::Text> TipText;

    void Describe(Engine::Fields& fields) override;
};

class CUUI : public SingletonUI<CUUI, CUUIBinds> {
public:
    using Callback = std::function<void(const std::any&)>;

    // The fixed answer to the resource-address request: one resource server (whose path ends in "/creatorres/") and
    // one CDN. The host sets them.
    std::string resServerUrl;
    std::string cdnUrl;
    float curProgress = 0;  // As the last report set it.

    CUUI();

    void Setup();
    // The bar and its percentage, truncated.
    void SetProgress(float p);
    void SetState(const std::string& text);
    void SetStateInfo(const std::string& text);
    void Ask(std::function<void()> okAction, std::function<void()> cancleAction, const std::string& okStr,
             const std::string& cancleStr, const std::string& info, bool isAutoClose);
    void Tip(std::function<void()> action, const std::string& text, const std::string& buttonText, bool isAutoClose);
    void AskForDown(std::function<void()> callBack);
    void ShowNewVersion(std::function<void()> action);
    void Connect(const Callback& callBack);
    void Request(const Callback& callBack);

private:
    struct Choice {
        std::function<void()> action;
        bool isAutoClose = false;
    };

    void DoStart() override { Setup(); }
    void OnEventListen() override;
    // Offers TryAgain.
    void RetryTip(const std::string& text);
    void Progress(float p);
    static void Press(const Choice& choice, const Engine::Ref<Engine::SceneObject>& panel);

    Choice okChoice, cancleChoice, tipChoice;
};

}  // namespace Corvane::HotUpdate
