/*
 * Turns a config row or a pattern of numbers into device vibrations, through a tween sequence when
 * there are several steps. A new pattern first kills the sequence still playing.
 */
#include "audio/VibrateManager.h"

#include "config/tables/Tables.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"

void VibrateManager::VibrateById(int id) {
    if (!Enable) return;
    if (id == 0) {
        Logger::Log("vibrate id为0，忽略");
        return;
    }
    const auto row = CSVVibrateConfig::GetVibrateConfig(id);
    if (row && !row->pattern.empty()) VibratePattern(row->pattern);
}

void VibrateManager::VibratePattern(const std::vector<int>& pattern) {
    if (!Enable) return;
    if (s_VibrateSequence.IsPlaying()) s_VibrateSequence.Kill();
    // With two numbers the second is just a pause after the only vibration, so no sequence is
    // needed.
    if (pattern.size() == 1 || pattern.size() == 2) {
        Step(pattern[0]);
        return;
    }
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // Even positions hold modes, odd ones milliseconds: {3, 200, 5} plays mode 3, waits 200 / 1000
    // = 0.2 s and plays mode 5.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i % 2 == 0) {
            sequence.AppendCallback([mode = pattern[i]] { Step(mode); });
        } else {
            sequence.AppendInterval(static_cast<float>(pattern[i]) / 1000);
        }
    }
    s_VibrateSequence = sequence;
}

void VibrateManager::Step(int mode) {
    // A missing mode is logged by its table, and makes no vibration.
    const auto row = CSVVibrateMode::GetVibrateMode(mode);
    if (!row) return;
    VibrateTimes = row->android;
    Vibrate();
}

void VibrateManager::Test() { Platform::Device::Vibrate(); }
