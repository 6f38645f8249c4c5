/*
 * Walks through the common screens at three window sizes and saves a picture of each state. Every
 * pass opens a screen or message, waits for its animation, shoots, and then closes it or lets it
 * run out so that it does not show in the next picture. The pictures are not compared with
 * anything; the test itself checks their number, the absence of errors and that a confirm can be
 * answered above the loading screen.
 */
#include "ScreenFixture.h"
#include "engine/Screen.h"
#include "engine/host/HeadlessPlayer.h"
#include "ui/adaptation/CameraViewports.h"
#include "ui/messages/MessageManager.h"
#include "ui/messages/TipsManager.h"
#include "ui/messages/UINetworkWaiting.h"
#include "ui/screens/UIAdvTv.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UILogin.h"
#include "ui/screens/UIReward.h"
#include "ui/screens/UIStartLoading.h"
#include "ui/screens/UITransitionsFade.h"

using namespace Engine;
using namespace Testing;

namespace {

// A screen of some other part of the game, shown from its template alone.
template <EUIType Id>
class Preview : public SingletonUI<Preview<Id>> {
public:
    // The base class depends on Id, so its name is not found unqualified and is reached through
    // Preview.
    Preview() : Preview::SingletonUI(Id, "Preview") {}
};

// Photographs every common screen in the shape of a phone and of a small window, for people to look at.
class Gallery : public ScreenFixture {
protected:
    // Folders are named after the width alone, which is enough because the three sizes differ in
    // it. An equal width would overwrite the earlier pictures.
    void Shoot(const std::string& name) {
        const Path folder = BuildDir() / "screenshots" / "gallery" / std::to_string(Screen::width);
        std::filesystem::create_directories(folder);
        HeadlessPlayer::SaveScreenshot(folder / (name + ".png"));
        ++shots;
    }
    MessageManager& messages = MessageManager::Instance();
    int shots = 0;
};

TEST_F(Gallery, PhotographsEveryCommonScreen) {
    for (const auto& [width, height] : {std::pair{750, 1334}, {450, 800}, {1536, 2048}}) {
        // The size has to be in place before the scene changes and the viewport is reset, since
        // the viewport is worked out from it.
        Screen::width = width;
        Screen::height = height;
        ChangeScene();
        Screens().Root();
        UICameraViewport::Instance()->ResetViewport();

        const auto loading = Screens().OpenUI<UIStartLoading>();
        loading->SetTargetProGress(0.35f);
        loading->SetTipsText("加载中");
        RunFrames(2);
        Shoot("loading");
        messages.AddTwiceConfirmBox("发现新的资源版本，大小 12.5 MB，是否现在更新？", {}, "更新", {}, "稍后",
                                    "版本更新", true);
        RunFor(0.5);
        Shoot("confirm-over-loading");
        Tap("button_confirm");
        RunFor(0.5);
        EXPECT_FALSE(IsShown("UI_TwiceConfirm")) << "the confirm answers above the loading screen";
        loading->StartLogoAni();
        RunFor(1);
        Shoot("splash");
        loading->CloseUI();
        RunFor(2);

        messages.AddTips("恭喜完成今日全部任务，获得金币 100、精铁 5 和体力 10，明天记得再来哦");
        RunFor(0.5);
        Shoot("toast");
        // A toast lasts less than 2.4 s, so it is gone before the next box opens.
        RunFor(3);

        // Empty labels make the box show its own default words.
        messages.AddTwiceConfirmBox("确定要放弃本次挑战吗？已获得的奖励将会保留。", {}, "", {}, "", "", false);
        RunFor(0.5);
        Shoot("confirm");
        Tap("button_cancel");
        RunFor(0.5);

        messages.AddMessageBox("你今天已经玩了很久了，请注意休息，明天再来吧。", {}, "知道了", false);
        RunFor(0.5);
        Shoot("message-box");
        Tap("button_confirm");
        RunFor(0.5);
        messages.AddMessageBox(
            "根据国家相关规定，未成年人仅可在周五、周六、周日和法定节假日每日 20 时至 21 时"
            "进行游戏。当前时段无法进入游戏，请合理安排时间，注意休息，保护视力。感谢你的理解与支持！",
            {}, "退出游戏", false);
        RunFor(0.5);
        Shoot("message-box-long");
        Tap("button_confirm");
        RunFor(0.5);

        messages.ShowNetworkWaitingUI();
        UINetworkWaiting::Instance()->Refresh("正在同步存档…");
        // The circle stays hidden for about the first half second of waiting, so an earlier
        // picture would lack it.
        RunFor(0.7);
        Shoot("network-waiting");
        // The way out is offered only after a long wait; by now 10.7 s have passed.
        RunFor(10);
        Shoot("network-waiting-cancel");
        Screens().CloseUI(EUIType::NetworkWaiting);

        TipsManager::Instance().AddTipsOverlay("金币 +20", Vec2(0, 200), {}, "奖励");
        TipsManager::Instance().AddTipsOverlay("体力 +5");
        RunFor(0.4);
        Shoot("overlay-tips");
        RunFor(2);

        const auto fade = Screens().OpenUI<UITransitionsFade>();
        fade->ActionIn();
        RunFor(0.15);
        Shoot("fade");
        fade->Close();

        // Only the id is needed to open this screen, so the preview stands in for its own class.
        Screens().OpenUI<Preview<EUIType::UIPausePanel>>();
        RunFor(0.5);
        Shoot("ad-wait");
        Screens().CloseUI(EUIType::UIPausePanel);

        // The first entry spells out std::function so that the differing lambdas of the others
        // convert to one type. Screens are closed by their id because no reference to them is
        // kept.
        for (const auto& [open, name, type] :
             {std::tuple{std::function<void()>([&] { Screens().OpenUI<UILogin>(); }), "login", EUIType::Login},
              {[&] { Screens().OpenUI<UIReward>(); }, "reward", EUIType::UIReward},
              {[&] { Screens().OpenUI<UIAdvTv>({UIAdvTv::OutOfEnergy}); }, "ad-offer", EUIType::UIAdvTV},
              {[&] { Screens().OpenUI<UILoading>(); }, "loading-plain", EUIType::Loading}}) {
            open();
            RunFor(0.8);
            Shoot(name);
            Screens().CloseUI(type);
            RunFor(0.5);
        }
    }
    // Twelve pictures are taken one by one and four in the loop above, for each of the three
    // sizes.
    EXPECT_EQ(shots, 3 * 16);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
