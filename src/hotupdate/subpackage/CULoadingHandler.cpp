/*
 * Keeps a shared set of open handlers: ShowLoading adds one and logs the indicator as shown,
 * HideLoading takes one out and logs it as hidden when the set runs empty, and HideAllLoading
 * drops them together.
 */
#include "hotupdate/subpackage/CULoadingHandler.h"

#include "framework/logging/Logger.h"

namespace Corvane::HotUpdate {

std::shared_ptr<CULoadingHandler> CULoadingHandler::ShowLoading(int /*timeout*/) {
    auto handler = std::make_shared<CULoadingHandler>();
    s_Handlers.insert(handler);
    ShowNative();
    return handler;
}

void CULoadingHandler::HideLoading() {
    const auto self = std::ranges::find(s_Handlers, this, &std::shared_ptr<CULoadingHandler>::get);
    // A handler that is already closed changes nothing, so a second call logs no second hide.
    if (self == s_Handlers.end()) return;
    const auto kept = *self;  // The set may have held the last reference to this.
    s_Handlers.erase(self);
    if (s_Handlers.empty()) HideNative();
}

void CULoadingHandler::HideAllLoading() {
    s_Handlers.clear();
    HideNative();
}

void CULoadingHandler::ShowNative() { Logger::Log("ShowLoading"); }

void CULoadingHandler::HideNative() { Logger::Log("HideLoading"); }

}  // namespace Corvane::HotUpdate
