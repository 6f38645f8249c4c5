/*
 * Recycles a fixed set of cells over a map of item places. InitRendererList measures the viewport,
 * clones the cells and leaves them free; SetDataProvider rebuilds the map and the content width
 * for the items it gets. OnFrame then runs UpdateRender, which compares the places with the window
 * that the viewport shows, frees the cells that left it and hands free cells to the items that
 * came in. A cell's DRect is the state they share: null means free, otherwise it points into the
 * map, so cells must be freed before the map is rebuilt.
 */
#include "ui/lists/DynamicInfinityListRendererH.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/logging/Logger.h"

using namespace Engine;

namespace {

constexpr float DesignRatio = 1334.0f / 750;  // The layout's height over its width.
constexpr float LongScreenRatio = 1.78f;

// With anchors and pivot all at (0, 1), the anchored position is the offset from the parent's top
// left corner to the node's own.
void AnchorTopLeft(RectNode& node) { node.anchorMin = node.anchorMax = node.pivot = Vec2(0, 1); }

}  // namespace

void DynamicInfinityItem::SetDRect(const DynamicRect* rect) {
    mDRect = rect;
    Owner().SetActive(rect != nullptr);
}

void DynamicInfinityItem::SetData(const Corvane::Arg& data) {
    if (data.IsNull()) return;
    mData = data;
    if (OnUpdateDataHandler) OnUpdateDataHandler(*this);
    OnRenderer();
}

void DynamicInfinityListRendererH::InitRendererList(DynamicInfinityItem::OnSelect onSelect,
                                                    DynamicInfinityItem::OnUpdateData onUpdate) {
    if (mHasInited) return;
    CheckRowsCount();
    if (!RenderGO || !RenderGO->TryGet<DynamicInfinityItem>()) {
        throw std::invalid_argument("Render must extend DynamicInfinityItem");
    }
    auto* viewport = Owner().Parent();
    if (!viewport || !viewport->IsRectangle()) throw std::invalid_argument("the list's parent must be its viewport");
    mcanvasGroup = Owner().GetOrAddComponent<CanvasGroup>();
    mRectTransformContainer = Rectangle();
    AnchorTopLeft(*mRectTransformContainer);
    cachePosX = mRectTransformContainer->AnchoredPosition().x;
    auto& parent = viewport->Rectangle();
    mMaskSize = parent.Size();
    mScrollRect = viewport->GetComponent<ScrollRect>();

    // The extra column covers a scroll that stops between two columns. A viewport 500 wide with
    // blocks of 100 shows parts of 6 columns at offset 250, so 2 rows need 2 * (5 + 1) = 12 cells.
    mRendererCount = RowsCount * (static_cast<int>(std::ceil(mMaskSize.x / GetBlockSizeX())) + 1);
    BuildRects(mRendererCount);

    float stretch = 1;
    // A screen of 1080 by 2400 has the ratio 2.22, which is over 1.78, so heights grow by 2.22 /
    // 1.779, or about 1.25.
    const float ratio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
    if (ratio > LongScreenRatio) {
        stretch = ratio / DesignRatio;
        const Vec2 before = parent.Size();
        parent.SetSize({before.x, before.y * stretch});
        mRectTransformContainer->SetSize(parent.Size());
        Logger::LogFormat("list stretch {0}: viewport {1}x{2} -> {3}x{4}", stretch, before.x, before.y, parent.Size().x,
                          parent.Size().y);
    }

    for (int i = 0; i < mRendererCount; ++i) {
        auto clone = Instantiate(*RenderGO, Owner());
        clone->Node().localRotation = NoRotation;
        clone->Node().localScale = Vec3(1);
        clone->layer = Owner().layer;
        if (clone->IsRectangle()) {
            auto& rect = clone->Rectangle();
            AnchorTopLeft(rect);
            rect.SetSize({rect.Size().x, rect.Size().y * stretch});
        }
        auto cell = clone->GetComponent<DynamicInfinityItem>();
        mList_items.push_back(cell);
        cell->SetDRect(&mDict_dRect.at(i));
        cell->OnSelectHandler = onSelect;
        cell->OnUpdateDataHandler = onUpdate;
        // Taking the place away again hides the clone and marks it free, so that UpdateRender can
        // hand it out.
        cell->SetDRect(nullptr);
        PlaceCell(*cell, i);
    }
    SetListRenderSize(mRendererCount);
    // Set last: if a check above throws, OnFrame goes on skipping the list.
    mHasInited = true;
}

void DynamicInfinityListRendererH::BuildRects(int count) {
    mDict_dRect.clear();
    for (int i = 0; i < count; ++i) {
        const int column = i / RowsCount, row = i % RowsCount;
        // The rectangle starts at its lower edge, hence the extra -CellSize.y; PlaceCell uses the
        // upper edge. With 2 rows, cells of 100 and spacing of 10, item 3 is in column 1, row 1:
        // its rectangle starts at (110, -210) and its cell is anchored at (110, -110).
        const Rect rect{GetBlockSizeX() * column, -GetBlockSizeY() * row - CellSize.y, CellSize.x, CellSize.y};
        mDict_dRect.emplace(i, DynamicRect{rect, i});
    }
}

void DynamicInfinityListRendererH::SetListRenderSize(int count) {
    // Rounds up, so that a column filled only in part counts: 5 items in 2 rows take 3 columns. No
    // items give a width of 0.
    const int columns = (count + RowsCount - 1) / RowsCount;
    mRectTransformContainer->SetSize({GetBlockSizeX() * columns, mRectTransformContainer->Size().y});
    mRectMask = {0, -mMaskSize.y, mMaskSize.x, mMaskSize.y};
    if (mScrollRect) mScrollRect->horizontal = true, mScrollRect->vertical = false;
}

void DynamicInfinityListRendererH::PlaceCell(DynamicInfinityItem& cell, int index) const {
    if (!cell.Owner().IsRectangle()) return;
    auto& rect = cell.Owner().Rectangle();
    rect.SetLocalPosition({rect.LocalPosition().x, rect.LocalPosition().y, 0});
    rect.SetAnchoredPosition({GetBlockSizeX() * (index / RowsCount), -GetBlockSizeY() * (index % RowsCount)});
}

void DynamicInfinityListRendererH::CheckRowsCount() const {
    if (RowsCount < 1) throw std::invalid_argument("RowsCount must be at least 1");
}

void DynamicInfinityListRendererH::SetDataProvider(Corvane::Args datas) {
    // Also before the set-up: the places of the items are laid out by rows.
    CheckRowsCount();
    // The cells point into the map of places: free them before it is rebuilt.
    for (const auto& cell : mList_items) {
        if (cell) cell->SetDRect(nullptr);
    }
    BuildRects(static_cast<int>(datas.size()));
    if (mRectTransformContainer) SetListRenderSize(static_cast<int>(datas.size()));
    mDataProviders = std::move(datas);
    mHasProvider = true;
}

void DynamicInfinityListRendererH::RefreshDataProvider() {
    if (!mHasProvider) throw std::logic_error("dataProviders 为空！请先使用SetDataProvider ");
    // Passes a copy, since SetDataProvider moves its argument into the same field. All cells come
    // free, so the visible ones fetch their items anew in the next UpdateRender.
    SetDataProvider(mDataProviders);
}

void DynamicInfinityListRendererH::RefreshItemRenderer() {
    for (const auto& cell : mList_items) {
        if (cell && cell->DRect()) cell->OnRenderer();
    }
}

void DynamicInfinityListRendererH::OnFrame() {
    if (mHasInited) UpdateRender();
}

void DynamicInfinityListRendererH::UpdateRender() {
    const float x = mRectTransformContainer->AnchoredPosition().x;
    // Up to 1 unit of movement since the last frame counts as still. `m_isSlide` holds this value,
    // so it is true at rest, and the canvas group is touched only when it changes.
    const bool still = std::abs(x - cachePosX) <= 1;
    if (still != m_isSlide) {
        m_isSlide = still;
        if (mcanvasGroup) mcanvasGroup->blocksPointer = still;
    }
    cachePosX = x;

    // The window moves against the content: at an anchored x of -250 it starts at 250 in content
    // coordinates.
    mRectMask.x = -x;
    std::map<int, const DynamicRect*> visible;
    for (const auto& [index, rect] : mDict_dRect) {
        if (rect.Overlaps(mRectMask)) visible.emplace(index, &rect);
    }
    // Cells that left the window must come free first, because the set has no spares beyond what
    // the window needs.
    for (const auto& cell : mList_items) {
        if (cell && cell->DRect() && !visible.contains(cell->DRect()->Index)) cell->SetDRect(nullptr);
    }
    // Items that already have a cell drop out here; they keep it and are not given their data
    // again.
    for (const auto& cell : mList_items) {
        if (cell && cell->DRect()) visible.erase(cell->DRect()->Index);
    }
    for (const auto& [index, rect] : visible) {
        const auto free = std::ranges::find_if(mList_items, [](const auto& cell) { return cell && !cell->DRect(); });
        if (free == mList_items.end()) throw std::logic_error("Error");
        auto& cell = **free;
        cell.SetDRect(rect);
        PlaceCell(cell, index);
        // After the set-up there can be more places than items; such a cell is shown without data.
        if (mHasProvider && index < static_cast<int>(mDataProviders.size())) cell.SetData(mDataProviders[index]);
    }
}

void DynamicInfinityListRendererH::LocateRenderItemAtIndex(int index, float delay) {
    const int count = static_cast<int>(mDataProviders.size());
    if (index < 0 || index > count - 1) throw std::out_of_range("Locate Index Error " + std::to_string(index));
    // Near the end the index is cut back. With 100 items, 12 cells, 2 rows and blocks 100 wide,
    // index 95 becomes 90, which is column 45 and an x of -4500. With fewer items than cells the
    // limit can fall below 0, and the outer max makes it 0.
    const int clamped = std::max(0, std::min(index, count - mRendererCount + 2));
    const int column = clamped / RowsCount;
    const Vec2 target{-GetBlockSizeX() * column, mRectTransformContainer->AnchoredPosition().y};
    // A scroll still under way would go on pulling the list towards its own target.
    scroll.Stop();
    scroll = StartRoutine(ScrollTo(target, delay));
}

void DynamicInfinityListRendererH::LocateRenderItemAtTarget(const std::function<bool(const Corvane::Arg&)>& isTarget,
                                                            float delay) {
    for (std::size_t i = 0; i < mDataProviders.size(); ++i) {
        if (isTarget(mDataProviders[i])) return LocateRenderItemAtIndex(static_cast<int>(i), delay);
    }
    throw std::out_of_range("Locate Index Error -1");
}

Routine DynamicInfinityListRendererH::ScrollTo(Vec2 target, float delay) {
    const Vec2 start = mRectTransformContainer->AnchoredPosition();
    float passed = 0;
    while (true) {
        // Waiting first means that even a delay of 0 moves the list only at the end of a frame.
        co_await EndOfFrame{};
        passed += Time::Delta();
        // Leaving here also keeps a delay of 0 away from the division below. With a delay of 0.5,
        // 0.1 seconds passed put the list a fifth of the way.
        if (passed >= delay) break;
        mRectTransformContainer->SetAnchoredPosition(LerpUnclamped(start, target, passed / delay));
    }
    mRectTransformContainer->SetAnchoredPosition(target);
    scroll = {};
}

void DynamicInfinityListRendererH::Describe(Fields& fields) {
    fields("CellSize", CellSize)("SpacingSize", SpacingSize)("RowsCount", RowsCount)("RenderGO", RenderGO);
}
