// The farm's money. It lives in memory only, apart from the saved player record.
#pragma once

namespace Game::Data {

class PlayerData {
public:
    static constexpr int StartingMoney = 467;

    int Money = 0;

    void DoStart() { Money = StartingMoney; }
    int GetMoney() const { return Money; }
    // Gives the new sum.
    int AddMoney(int amount) { return Money += amount; }
};

}  // namespace Game::Data
