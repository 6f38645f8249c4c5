/*
 * Keeps a set of unplaced pieces for each puzzle type and calls one listener when none is left.
 * Removing a piece announces nothing; the caller has to ask CheckOnComplete afterwards.
 */
#include "game/recall/puzzlesManager.h"

#include "framework/logging/Logger.h"

void puzzlesManager::AddPuzzles(PuzzuleType type, Piece& interaction) {
    std::erase_if(puzzleObjs[type], [](const auto& piece) { return !piece; });
    puzzleObjs[type].insert(interaction);
}

void puzzlesManager::RemovePuzzles(PuzzuleType type, Piece& interaction) {
    if (!puzzleObjs.contains(type)) return Logger::LogError("字典puzzleObjs中不存在该键值");
    puzzleObjs[type].erase(interaction);
}

int puzzlesManager::GetPuzzlesNum(PuzzuleType type) const {
    const auto found = puzzleObjs.find(type);
    if (found == puzzleObjs.end()) return 0;
    // Dead references can stay in the set until the next AddPuzzles, so they are passed over here.
    return static_cast<int>(std::ranges::count_if(found->second, [](const auto& piece) { return bool(piece); }));
}

bool puzzlesManager::CheckOnComplete(PuzzuleType type, bool isComplete) const {
    // A type that was never added counts 0 and so passes as complete.
    if (GetPuzzlesNum(type) > 0) return false;
    if (isComplete && onComplete) onComplete();
    return true;
}
