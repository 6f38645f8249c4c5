#include "ui/ordering/UIBindEffect.h"

#include "assets/AssetManager.h"
#include "assets/VFXManager.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"
#include "ui/UIUtility.h"

using namespace Engine;

void UIBindEffect::Describe(Fields& fields) {
    fields("effect_show_type", effect_show_type)("effect_id", effect_id)("effect_scale", effect_scale);
    fields("customorder", customorder)("dealyDestroyTime", dealyDestroyTime)("dealyPlayTime", dealyPlayTime);
    fields("repCount", repCount)("repInterval", repInterval);
}

void UIBindEffect::OnEnable() {
    if (effect_show_type == ShowType::OnActivate) DoStart();
}

void UIBindEffect::OnFirstFrame() {
    if (effect_show_type == ShowType::OnUICreate) DoStart();
}

void UIBindEffect::OnFrame() {
    if (delayDestroyTimer <= 0) return;
    delayDestroyTimer -= Time::Delta();
    if (delayDestroyTimer <= 0) Owner().SetActive(false);
}

void UIBindEffect::OnDestroy() {
    StopLoopRoutine();
    if (effectobj) Corvane::AssetManager::Instance().DestroySceneObject(effectobj);
}

void UIBindEffect::SetEffectId(int id) {
    if (std::exchange(effect_id, id) != id) DoStart();
}

void UIBindEffect::DoStart() {
    if (effectobj && effect_id == curEffectId) {
        ResortOrder();
        DoShowEffect();
        return;
    }
    if (effectobj) VFXManager::Instance().ForceDestroyVFX(std::exchange(effectobj, nullptr));
    if (effect_id > 0) CreateEffect(effect_id);
}

void UIBindEffect::CreateEffect(int id) {
    constexpr int AlwaysFresh = -1;
    curEffectId = effect_id;
    delayDestroyTimer = dealyDestroyTime / 1000;
    effectobj = VFXManager::Instance().InstantiateVFX(Node().Position(), NoRotation, Owner(), id, 1, AlwaysFresh,
                                                      dealyDestroyTime, false);
    if (!effectobj) return;
    effectobj->SetParent(Owner());
    effectobj->Node().SetLocalPosition(Vec3(0));
    effectobj->Node().localScale = effect_scale;
    renderers = Owner().GetComponentsInChildren<Renderer>(Include::Inactive);
    if (mainTexOffsetY) SetTextureOffsetY(*mainTexOffsetY);
    mainTexOffsetY.reset();
    ResortOrder();
    if (effect_show_type == ShowType::OnUICreate && Owner().IsActiveSelf()) {
        effectobj->SetActive(false);
        effectobj->SetActive(true);
    }
    DoShowEffect();
}

void UIBindEffect::DoShowEffect() {
    if (repInterval > 0 || dealyPlayTime > 0) StartLoopRoutine();
    UpdateActiveUnlessLooping();
}

void UIBindEffect::StartLoopRoutine() {
    if (repInterval == 0 && dealyPlayTime == 0) return;
    StopLoopRoutine();
    UIUtility::SetObjActive(effectobj, false);
    loopRoutine = Corvane::RoutineRunner::Run(LoopEffect());
}

Routine UIBindEffect::LoopEffect() {
    const Ref self = this;  // The routine runs elsewhere, so that it goes on while the element is hidden.
    co_await Seconds{dealyPlayTime / 1000};
    for (int shown = 1; self; ++shown) {
        UpdateActive();
        if (repInterval == 0 || (repCount != Endlessly && repCount <= float(shown))) break;
        co_await Seconds{repInterval / 1000};
    }
}

void UIBindEffect::SetActive(bool active) {
    isActive = active;
    UpdateActiveUnlessLooping();
}

void UIBindEffect::UpdateActiveUnlessLooping() {
    if (!loopRoutine) UpdateActive();
}

void UIBindEffect::UpdateActive() {
    UIUtility::SetObjActive(effectobj, false);
    UIUtility::SetObjActive(effectobj, isActive);
}

Ref<Canvas> UIBindEffect::uicanvas() {
    if (!_uicanvas) _uicanvas = Owner().GetComponentInParents<Canvas>();
    return _uicanvas;
}

void UIBindEffect::SetUICanvas(Ref<Canvas> canvas) { _uicanvas = canvas; }

void UIBindEffect::ResortOrder() {
    if (const auto canvas = uicanvas()) SetSortingOrder(canvas->sortingOrder + customorder + 1);
}

void UIBindEffect::SetSortingOrder(int order) {
    m_sortingorder = order;
    if (!effectobj) renderers.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        try {
            renderers[i]->sortingOrder = order;
        } catch (const MissingObject& failure) {
            Logger::LogErrorFormat("{0}  Error！！！！！！！！这个空了  名字{1}", i,
                                   Engine::EscapeControls(Owner().ToString()));
            Logger::LogError(Engine::EscapeControls(failure.what()));
        }
    }
}

void UIBindEffect::SetTextureOffsetY(float y) {
    mainTexOffsetY = y;
    for (const auto& renderer : renderers) {
        if (renderer && renderer->OwnMaterial().HasTexture("_MainTex")) renderer->OwnMaterial().textureOffset = {0, y};
    }
}
