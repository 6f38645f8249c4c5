// The pieces that a mini-level still wants placed. Pieces that went with their scene no longer count.
#pragma once

#include <map>
#include <set>

#include "framework/core/SingletonBehaviour.h"
#include "game/interaction/ObjectInteractionBase.h"

enum class PuzzuleType { BakedCorn };

class puzzlesManager : public SingletonBehaviour<puzzlesManager> {
public:
    using Piece = Game::Interaction::ObjectInteractionBase;

    void AddPuzzles(PuzzuleType type, Piece& interaction);
    void RemovePuzzles(PuzzuleType type, Piece& interaction);
    int GetPuzzlesNum(PuzzuleType type) const;

    // Whether no piece is left. If so, and with `isComplete`, the listener is called.
    bool CheckOnComplete(PuzzuleType type, bool isComplete) const;
    // Replaces the earlier listener.
    void AddListenComplete(Engine::Action action) { onComplete = std::move(action); }

private:
    std::map<PuzzuleType, std::set<Engine::Ref<Piece>>> puzzleObjs;
    Engine::Action onComplete;
};
