// Finds banned words, such as in a name that the player types. The words come from the two sensitive_word tables and
// are matched by UTF-16 code units. Main thread only.
#pragma once

#include <tsl/ordered_set.h>

#include <map>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

class SensitiveWordManager : public Corvane::Singleton<SensitiveWordManager> {
public:
    // Views into the text that was split.
    using Pieces = tsl::ordered_set<std::u16string_view>;

    bool HaveBanChar(std::string_view text) { return !GetBanChar(text).empty(); }
    // The first banned word among the text's pieces, or "". The first call reads the tables.
    std::string GetBanChar(std::string_view text);

    void Init();
    void SetHasTableData(std::string_view word);
    // The shortest of the banned words that start earliest, or "".
    std::string GetContainSensitiveWord(std::u16string_view text) const;
    // Adds the single characters, then the longer pieces by their start from right to left, shortest first.
    static void SplitString(std::u16string_view text, Pieces& pieces);

private:
    struct Node {
        std::map<char16_t, Node> children;
        bool end = false;  // A banned word ends with the character that leads here.
    };

    Node hashTb;
    bool isInit = false;
};
