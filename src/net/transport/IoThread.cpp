/*
 * Runs one io_context on its own thread, where the work guard keeps run from returning while
 * nothing is pending.
 */
#include "net/transport/IoThread.h"

#include "engine/Application.h"
#include "engine/base/Log.h"

IoThread::IoThread() {
    thread = std::thread([this] {
        const auto idleIsNotDone = asio::make_work_guard(context);
        while (!context.stopped()) Engine::Guard([this] { context.run(); });
    });
    Engine::Application::AtShutdown([this] {
        // Stopped before the join, which would otherwise wait forever.
        context.stop();
        thread.join();
    });
}
