// Times, and the figures that a measuring process prints as "name=value" words.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The value at the share of the way through the sorted values.
inline double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, std::size_t(share * double(values.size()))));
}

// The number after "name=" in a line of figures, 0 without one.
inline double Figure(const std::string& text, std::string_view name) {
    const std::string word = std::string(name) + "=";
    std::size_t at = text.find(word);
    while (at != std::string::npos && at > 0 && text[at - 1] != ' ') at = text.find(word, at + 1);
    return at == std::string::npos ? 0 : std::stod(text.substr(at + word.size()));
}

}  // namespace Bench
