#include "ui/screens/UIAdvTv.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/logging/DebugUtil.h"

using namespace Engine;

void UIAdvTv::DoOpen(const Corvane::Args& args) {
    const auto reason = args.TryGet<int>(0);
    if (reason == OutOfEnergy) AdvInfo = Format("体力不足，是否观看视频获得 {0} 点体力", OutOfEnergy);
    if (reason == Bonus) AdvInfo = Format("观看视频获得 {0} 点体力", Bonus);
    Widget<Text>("AdvInfo")->SetText(AdvInfo);
}

// "WatchBtn" leads nowhere.
void UIAdvTv::OnEventListen() {
    ListenEngineEvent(Widget<Button>("CloseBtn")->onClick, [this] { Close(); });
}

void UIAdvTv::DoClose() { RkUtils::DebugUtil::Log(RkUtils::LogMask::CHANNEL7, "关闭回调"); }
