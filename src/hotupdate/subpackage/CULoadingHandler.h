// The loading indicators that a blocking supplement download shows. The native indicator stays up while any handler
// is open; on this platform it is only logged. Main thread only.
#pragma once

#include <memory>
#include <set>

namespace Corvane::HotUpdate {

class CULoadingHandler {
public:
    static constexpr int DELAY_SHOW_LOADING = 0;

    // `timeout` is not used.
    static std::shared_ptr<CULoadingHandler> ShowLoading(int timeout = 0);
    static void HideAllLoading();
    static void Destroy() { HideAllLoading(); }
    static std::size_t OpenCount() { return s_Handlers.size(); }

    // Hides the native indicator once no other handler is open.
    void HideLoading();

private:
    static void ShowNative();
    static void HideNative();

    static inline std::set<std::shared_ptr<CULoadingHandler>> s_Handlers;
};

}  // namespace Corvane::HotUpdate
