// Carries a visual effect on an interface element: drawn just above the element's canvas, shown at once, after a delay
// or repeatedly, and with the element hidden when the effect's life is over.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Canvas;
class Renderer;
}  // namespace Engine

class UIBindEffect : public Engine::Behaviour {
public:
    // When the effect is made.
    enum class ShowType { None = -1, OnUICreate = 0, OnActivate = 2 };
    friend NAME_ENUM(ShowType, None, OnUICreate, OnActivate);

    static constexpr float Endlessly = -1;

    ShowType effect_show_type = ShowType::OnUICreate;
    int effect_id = 0;
    Engine::Vec3 effect_scale{1};
    int customorder = 0;
    // In milliseconds; 0 for no end, no delay and no repetition.
    float dealyDestroyTime = 0;
    float dealyPlayTime = 0;
    float repInterval = 0;
    float repCount = 0;

    int effectId() const { return effect_id; }
    // Replaces the effect when the id differs.
    void SetEffectId(int id);
    int sortingorder() const { return m_sortingorder; }
    void SetSortingOrder(int order);
    Engine::Ref<Engine::Canvas> uicanvas();
    void SetUICanvas(Engine::Ref<Engine::Canvas> canvas);

    void DoStart();
    void CreateEffect(int id);
    void DoShowEffect();
    void StartLoopRoutine();
    void StopLoopRoutine() { loopRoutine.Stop(); }
    void ResortOrder();
    // Restarts the effect if it is to be seen, and hides it otherwise.
    void UpdateActive();
    // While a delayed or repeated show is under way, it takes hold at the next showing.
    void SetActive(bool active);
    void SetTextureOffsetY(float y);
    // Effects end by their life alone, and are silent.
    void CloseEffect(const Engine::Action& /*onFinish*/) {}
    void PlayEffectSound() {}

    void Describe(Engine::Fields& fields) override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Engine::Routine LoopEffect();
    void UpdateActiveUnlessLooping();

    float delayDestroyTimer = -1;  // Seconds until the element is hidden.
    int m_sortingorder = 0;
    int curEffectId = 0;
    Engine::Ref<Engine::SceneObject> effectobj;
    bool isActive = true;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Engine::Canvas> _uicanvas;
    Engine::RoutineHandle loopRoutine;
    std::optional<float> mainTexOffsetY;  // Waits for the next effect.
};
