// A list that scrolls sideways through any number of items with a fixed set of cells: as many columns as the viewport
// shows plus one. Items run top to bottom in a column and columns left to right. It sits on the content of a
// horizontal scroll view, whose viewport is its parent; it anchors the content and the cells at their top left, so
// that the content's anchored x is 0 at the first column and goes negative as the list scrolls on.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "framework/core/Args.h"

namespace Engine {
class CanvasGroup;
class ScrollRect;
}  // namespace Engine

// The place of one item in content coordinates (y grows upwards, so rows go negative).
class DynamicRect {
public:
    Engine::Rect mRect;
    int Index = 0;

    bool Overlaps(const Engine::Rect& other) const { return mRect.Overlaps(other); }
};

// The base of a cell: a template derives from it and draws `mData` in OnRenderer.
class DynamicInfinityItem : public Engine::Behaviour {
public:
    using OnSelect = Engine::Delegate<void(DynamicInfinityItem&)>;
    using OnUpdateData = Engine::Delegate<void(DynamicInfinityItem&)>;

    OnSelect OnSelectHandler;
    OnUpdateData OnUpdateDataHandler;
    Corvane::Arg mData;

    const DynamicRect* DRect() const { return mDRect; }
    // The cell shows exactly while it has a place.
    void SetDRect(const DynamicRect* rect);
    // An empty item is ignored.
    void SetData(const Corvane::Arg& data);
    virtual void OnRenderer() {}

private:
    const DynamicRect* mDRect = nullptr;
};

class DynamicInfinityListRendererH : public Engine::Behaviour {
public:
    Engine::Vec2 CellSize{100};
    Engine::Vec2 SpacingSize{0};
    int RowsCount = 1;
    Engine::Ref<Engine::SceneObject> RenderGO;  // The cell template; it carries a DynamicInfinityItem.

    // Sets up once; later calls do nothing. Throws for a cell template without a cell or rows below 1.
    void InitRendererList(DynamicInfinityItem::OnSelect onSelect, DynamicInfinityItem::OnUpdateData onUpdate);
    void SetDataProvider(Corvane::Args datas);
    const Corvane::Args& GetDataProvider() const { return mDataProviders; }
    // Throws without an item list.
    void RefreshDataProvider();
    void RefreshItemRenderer();
    // Scrolls so that the item's column shows at the viewport's leading edge, over `delay` seconds of game time. A
    // scroll still under way is ended first. Throws for an index out of range.
    virtual void LocateRenderItemAtIndex(int index, float delay);
    // The first item for which `isTarget` holds; throws when there is none.
    void LocateRenderItemAtTarget(const std::function<bool(const Corvane::Arg&)>& isTarget, float delay);
    template <class T>
    requires(!std::is_invocable_v<const T&, const Corvane::Arg&>) void LocateRenderItemAtTarget(const T& target,
                                                                                                float delay) {
        LocateRenderItemAtTarget(
            [&](const Corvane::Arg& item) {
                const T* value = item.TryAs<T>();
                return value && *value == target;
            },
            delay);
    }

    float GetBlockSizeX() const { return CellSize.x + SpacingSize.x; }
    float GetBlockSizeY() const { return CellSize.y + SpacingSize.y; }
    int RendererCount() const { return mRendererCount; }
    const std::vector<Engine::Ref<DynamicInfinityItem>>& Cells() const { return mList_items; }
    // Whether the cells take touches: not while the list moves.
    bool IsSlide() const { return m_isSlide; }

    void Describe(Engine::Fields& fields) override;
    void OnFrame() override;

private:
    void CheckRowsCount() const;
    void BuildRects(int count);
    void SetListRenderSize(int count);
    void PlaceCell(DynamicInfinityItem& cell, int index) const;
    void UpdateRender();
    Engine::Routine ScrollTo(Engine::Vec2 target, float delay);

    int mRendererCount = 0;
    Engine::Vec2 mMaskSize{0};
    Engine::Rect mRectMask;
    Engine::Ref<Engine::ScrollRect> mScrollRect;
    Engine::Ref<Engine::RectNode> mRectTransformContainer;
    std::vector<Engine::Ref<DynamicInfinityItem>> mList_items;
    std::map<int, DynamicRect> mDict_dRect;
    Corvane::Args mDataProviders;
    bool mHasProvider = false;
    bool mHasInited = false;
    bool m_isSlide = true;
    Engine::Ref<Engine::CanvasGroup> mcanvasGroup;
    Engine::RoutineHandle scroll;
    float cachePosX = 0;
};
