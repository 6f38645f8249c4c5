// A stopwatch that starts when it is made, and a report on a tree of them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"

class TimeWatcher {
public:
    using List = std::vector<std::shared_ptr<TimeWatcher>>;

    static constexpr std::string_view LINE = "--------------------Time Watcher---------------------";
    static constexpr std::string_view FORMAT = "{0}{1}\tCalls = {2}\tTime = {3} ms";

    explicit TimeWatcher(std::string tag) : tag(std::move(tag)) {}
    static std::shared_ptr<TimeWatcher> BeginTime() { return std::make_shared<TimeWatcher>(""); }

    // Both give the milliseconds up to the first stop.
    double Stop();
    static float StopTime(TimeWatcher& watcher) { return static_cast<float>(watcher.Stop()); }

    void AddChild(std::shared_ptr<TimeWatcher> child) { children.push_back(std::move(child)); }

    // Appends a line for each watcher, or with `collapse` for each tag, and below it the children, indented.
    static void ExtractStackInfo(const List& list, std::string& outInfo, bool collapse, int depth = 0);

    // Profiling by stack is switched off, so that its calls can stay in the code at no cost.
    static void Clear() {}
    static void BeginStack(std::string_view /*tag*/) {}
    static void EndStack() {}
    static std::string FlushStackInfo(bool /*collapse*/, bool /*printToLog*/) { return ""; }

private:
    double Milliseconds() const { return (stoppedAt.value_or(Engine::Clock::RealTime()) - startedAt) * 1000; }

    std::string tag;
    double startedAt = Engine::Clock::RealTime();
    std::optional<double> stoppedAt;
    List children;
};
