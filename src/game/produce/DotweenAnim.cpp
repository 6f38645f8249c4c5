/*
 * Runs the farm's tweens and the bookkeeping tied to them. A flight takes icons from the scene's
 * ImgObjManager, which counts them as items, and gives them back on landing, where the summary may
 * open. UIMoneyChangeAnim later moves the pending income into the player's purse. Counts and money
 * change when an animation starts, so cutting one short loses nothing.
 */
#include "game/produce/DotweenAnim.h"

#include "engine/assets/Resources.h"
#include "engine/base/Format.h"
#include "game/manager/GameManager.h"
#include "game/produce/ImgObjManager.h"
#include "game/produce/LandPlantModel.h"
#include "game/produce/ResPath.h"
#include "game/screens/UICollectionTip.h"
#include "ui/UIManager.h"

using namespace Engine;
using Const::CollectionType;

namespace Game::Animation {
namespace {

constexpr float FlightSeconds = 0.7f;
constexpr Vec3 LandedScale{1 / 1.8f};
constexpr Vec3 PlantScale{0.8f};
constexpr float CountUpSeconds = 1.8f;

struct Flight {
    CollectionType kind;
    std::string spriteFolder;
    // The last icon lands this long after the first: 0.9 s after the start for a plant, 0.8 s for
    // eggs.
    float secondIconDelay;
    bool waitsForOthers;  // The summary stays shut while other icons fly.
};

void Fly(const Flight& flight, Vec2 startPos, Vec3 endPos) {
    const Ref<ImgObjManager> pool = ImgObjManager::Instance();
    // Each GetItem counts one item at take-off, so a cabbage harvest counts two, worth 20 at the
    // built-in price of 10.
    const std::array icons{pool->GetItem(flight.kind), pool->GetItem(flight.kind)};
    const auto sprite = Resources::Load<Sprite>(flight.spriteFolder + EnumName(flight.kind));

    const Sequence sequence = Tweens::NewSequence();
    float delay = 0;
    for (const auto& icon : icons) {
        RectNode& node = icon->Rectangle();
        node.SetAnchoredPosition(startPos);
        // An icon from the pool still has the place and the reduced scale of its last landing.
        node.localScale = Vec3(1);
        icon->sprite = sprite;
        sequence.Insert(delay, Tweens::LocalMove(node, endPos, FlightSeconds));
        sequence.Insert(delay, Tweens::Scale(node, LandedScale, FlightSeconds));
        delay += flight.secondIconDelay;
    }
    // The capture copies the flight, since the caller's temporary is gone long before the icons
    // land.
    sequence.SetTarget(*pool).OnComplete([=] {
        // Both icons go back before the count, so that it sees only other flights. Of two
        // overlapping harvests, the first to land finds 2 icons active and leaves the summary to
        // the second.
        for (const auto& icon : icons) pool->PushItem(flight.kind, *icon);
        if (flight.waitsForOthers && pool->GetActiveItemCount() > 0) return;
        // A summary that opened while these flew, as the eggs' does, has listed them already.
        if (pool->HasCollections()) UIManager::Instance().OpenUI<UICollectionTip>();
    });
}

}  // namespace

void DotweenAnim::UICollectPlantAnim(Vec2 startPos, Vec3 endPos, SceneObject& go) {
    // The record goes now, since the cell may be sown again before the icons land.
    auto& plants = Model::LandPlantModel::Instance();
    // Read before the removal, after which the lookup would answer EGG.
    const CollectionType kind = plants.GetCollectionType(go);
    plants.RemovePlant(go);
    Fly({kind, Const::ResPath::BACKPACK_SPRITE_PATH, 0.2f, true}, startPos, endPos);
}

void DotweenAnim::UICollectEggAnim(Vec2 startPos, Vec3 endPos, const std::shared_ptr<Sprite>&) {
    Fly({CollectionType::EGG, Const::ResPath::ANIM_SPRITER, 0.1f, false}, startPos, endPos);
}

void DotweenAnim::SeedAnim(Component& seed) {
    seed.Owner().SetActive(true);
    const Ref<Transform> node = seed.Node();
    // Local coordinates: the drop starts 0.2 above the resting place and animates only y, so z
    // keeps its value until the landing.
    node->SetLocalPosition({0, 0.2f, node->LocalPosition().z});
    node->localScale = PlantScale;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveY(*node, 0, 0.6f))
        .Insert(0, Tweens::Scale(*node, Vec3(0.45f), 0.5f))
        .OnComplete([node] {
            // Ends the drop at the exact origin, z included, and undoes the shrink to 0.45, which
            // belongs to the fall alone.
            node->SetLocalPosition(Vec3(0));
            node->localScale = PlantScale;
        });
}

void DotweenAnim::UIMoneyChangeAnim(const Corvane::Args&, Sequence& sequence, Image& imgMoney, Text& txtMoneyNum) {
    auto& purse = Manager::GameManager::Instance()->playerManager->playerData;
    // Must be read before AddMoney. With 100 in the purse and 20 pending, the text runs from 100
    // to 120 and shows 106 at a progress of 0.33. Taking the income also zeroes it, so a second
    // call cannot pay it again.
    const double start = purse.Money;
    const double end = purse.AddMoney(ImgObjManager::Instance()->GetAndResetIncome());

    // A pulse that is cut short would leave the coin swollen for good.
    if (sequence.IsPlaying()) imgMoney.Node().localScale = Vec3(1);
    sequence.Kill();

    const auto write = [=, text = Ref(txtMoneyNum)](float progress) {
        text->SetText(ToText(static_cast<int>(std::floor(std::lerp(start, end, double(progress))))));
    };
    // Six yoyo legs of 1.8 / 7 s make three swells in about 1.54 s, within the count-up. The
    // number of legs must stay even, or the coin would end enlarged.
    sequence =
        Tweens::NewSequence()
            .Append(Tweens::Scale(imgMoney.Node(), {1.3f, 1.3f, 1}, CountUpSeconds / 7).SetLoops(6, LoopType::Yoyo))
            .Insert(0, Tweens::Drive([] {}, write, CountUpSeconds));
}

void DotweenAnim::PlayScaleAnim(Transform& rect, Vec3 start, Vec3 end, float duration, Action callback) {
    rect.localScale = start;
    Tweens::Scale(rect, end, duration).SetEase(Ease::OutBounce).OnComplete(std::move(callback));
}

}  // namespace Game::Animation
