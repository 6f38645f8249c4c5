#include "framework/time/TimeWatcher.h"

#include <algorithm>

#include "engine/base/Format.h"

double TimeWatcher::Stop() {
    if (!stoppedAt) stoppedAt = Engine::Clock::RealTime();
    return Milliseconds();
}

void TimeWatcher::ExtractStackInfo(const List& list, std::string& outInfo, bool collapse, int depth) {
    struct Line {
        std::string tag;
        int calls = 0;
        float milliseconds = 0;
        List children;
    };

    std::vector<Line> lines;
    for (const auto& watcher : list) {
        if (!watcher) continue;
        const auto same = collapse ? std::ranges::find(lines, watcher->tag, &Line::tag) : lines.end();
        Line& line = same != lines.end() ? *same : lines.emplace_back(Line{watcher->tag});
        ++line.calls;
        line.milliseconds += static_cast<float>(watcher->Milliseconds());
        line.children.insert(line.children.end(), watcher->children.begin(), watcher->children.end());
    }
    for (const Line& line : lines) {
        outInfo +=
            Engine::Format(FORMAT, std::string(std::max(depth, 0), '\t'), line.tag, line.calls, line.milliseconds);
        outInfo += '\n';
        ExtractStackInfo(line.children, outInfo, collapse, depth + 1);
    }
}
