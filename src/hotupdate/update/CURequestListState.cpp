#include "hotupdate/update/CURequestListState.h"

#include "engine/base/Json.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/util/JsonUtil.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"
#include "platform/web/WebRequest.h"

namespace Corvane::HotUpdate {

void CURequestListState::Report(OutState report) {
    if (outState) outState(report);
}

void CURequestListState::Enter() {
    CUTool::Log("----------步骤3：向资源服请求热更信息");
    state = State::RequestList;
    errorCount = 0;
    Report(OutState::Enter);
}

bool CURequestListState::Execute() {
    if (!GameSetting::hotUpdateMode || state == State::Finish) {
        Report(OutState::Finish);
        return true;
    }
    if (state == State::RequestList) {
        Report(OutState::RequestResServer);
        resUrlIdx = 0;
        state = State::None;
        routine = RoutineRunner::Run(RequestAttempts(WeakOf(this)));
    }
    return false;
}

void CURequestListState::Exit() { RoutineRunner::Stop(routine); }

std::string CURequestListState::ListUrl() const {
    return Engine::Format("{0}resList.do?lang=LANG_ZH_HANS&version={1}&phone={2}&channel={3}&gameVersion={4}",
                          cuMar.res_url.at(resUrlIdx), cuMar.resVersion.load(), CUManager::PlatformPath(),
                          cuMar.channelId, AppInfo::game_version);
}

Engine::Routine CURequestListState::RequestAttempts(std::weak_ptr<CURequestListState> weak) {
    while (true) {
        std::shared_ptr<Platform::WebOperation> request;
        {
            const auto self = weak.lock();
            if (!self || self->cuMar.res_url.empty()) co_return;
            const std::string url = self->ListUrl();
            CUTool::Log("请求资源列表url {0}", Engine::EscapeControls(url));
            request = Platform::WebOperation::Send(
                {.url = url, .maxBodyBytes = Platform::MessageReplyBytes, .timeout = std::chrono::seconds(wwwTimeOut)});
        }
        co_await std::shared_ptr<const Engine::AsyncOperation>(request);
        std::string error = request->Response().error;
        {
            const auto self = weak.lock();
            if (!self) co_return;
            if (error.empty() && self->TakeReply(request->Response().Text())) {
                self->state = State::Finish;
                co_return;
            }
        }
        if (error.empty()) error = "malformed reply";
        co_await Engine::Seconds{0.5f};
        const auto self = weak.lock();
        if (!self) co_return;
        if (self->errorCount < ERROR_COUNT) {
            ++self->errorCount;
        } else if (self->resUrlIdx < std::ssize(self->cuMar.res_url) - 1) {
            self->errorCount = 0;
            ++self->resUrlIdx;
        } else {
            CUTool::LogError("请求资源服失败 {0}", Engine::EscapeControls(error));
            self->Report(OutState::RequestFail);
            co_return;
        }
    }
}

bool CURequestListState::TakeReply(const std::string& text) {
    CUTool::Log("请求资源列表返回 {0}", Engine::EscapeControls(text));
    const auto reply = Engine::TryParseJson(text).value_or(Engine::Json());
    if (!reply.is_object() || !reply.contains("version") || !reply.contains("relative_path") ||
        !reply.contains("updateType") || !reply["relative_path"].is_string()) {
        return false;
    }
    const auto version = Engine::TryParse<std::int64_t>(JsonUtil::TextForm(reply["version"]));
    if (!version) return false;
    const auto package = reply.find("forceUpdateResPackageUrl");
    if (package != reply.end() && !package->is_null() && !package->is_string()) return false;

    cuMar.version = *version;
    if (package != reply.end() && package->is_string()) cuMar.client_pakeage_url = package->get<std::string>();
    cuMar.relative_path = reply["relative_path"].get<std::string>();
    const auto type = reply["updateType"].is_number_integer() ? reply["updateType"].get<int>() : 0;
    cuMar.update_type = type == 1   ? CUManager::eClientUpdateType::Force
                        : type == 2 ? CUManager::eClientUpdateType::Option
                                    : CUManager::eClientUpdateType::None;
    CUTool::Log("本地版本：{0} 最新版本：{1} 更新类型：{2} 新包地址：{3}", cuMar.resVersion.load(), cuMar.version,
                cuMar.update_type, Engine::EscapeControls(cuMar.client_pakeage_url));
    return true;
}

}  // namespace Corvane::HotUpdate
