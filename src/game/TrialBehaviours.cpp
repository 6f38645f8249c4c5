/*
 * Two trial components poll for a mouse press each frame and open popups through the UI manager.
 */
#include "game/TrialBehaviours.h"

#include "engine/Input.h"
#include "game/produce/ImgObjManager.h"
#include "game/screens/UICollectionTip.h"
#include "game/screens/UIRandomEvent.h"
#include "ui/UIManager.h"

using namespace Engine;

void GoHomeTest::OnFrame() {
    if (!Input::MouseWentDown(0)) return;
    // The load does not end the method, so the steps below still run on that same click.
    if (++i > 2) Scenes::Load(0);
    ImgObjManager::Instance()->GetItem(Const::CollectionType::HONEY)->Owner().SetActive(false);
    UIManager::Instance().OpenUI<UICollectionTip>();
}

void Test::InputTest::OnFrame() {
    if (Input::MouseWentDown(0)) UIManager::Instance().OpenUI<UIRandomEvent>();
}
