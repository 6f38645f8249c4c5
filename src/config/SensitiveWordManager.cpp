/*
 * Keeps the banned words in a tree with one UTF-16 unit per step, and searches a text piece by
 * piece. The first lookup fills the tree. The order in which the text is split decides which word
 * is reported.
 */
#include "config/SensitiveWordManager.h"

#include "config/tables/Tables.h"
#include "engine/base/Strings.h"

std::string SensitiveWordManager::GetBanChar(std::string_view text) {
    if (!isInit) Init();
    const std::u16string units = Engine::ToUtf16(text);
    Pieces pieces;
    SplitString(units, pieces);
    // With "ab" and "cd" banned, "abcd" reports "cd", since pieces that start further right come
    // first.
    for (const auto piece : pieces) {
        if (std::string word = GetContainSensitiveWord(piece); !word.empty()) return word;
    }
    return "";
}

void SensitiveWordManager::Init() {
    const auto addAll = [this](const auto& rows) {
        for (const auto& [key, row] : rows) {
            if (row) SetHasTableData(row->word);
        }
    };
    addAll(CSVSensitive_word_one::GetAllDic(true));
    addAll(CSVSensitive_word_two::GetAllDic(true));
    // Set last, so that a load that throws is tried again; a word added twice lands on the same
    // nodes.
    isInit = true;
}

void SensitiveWordManager::SetHasTableData(std::string_view word) {
    if (word.empty()) return;
    Node* node = &hashTb;
    for (const char16_t unit : Engine::ToUtf16(word)) node = &node->children[unit];
    node->end = true;
}

std::string SensitiveWordManager::GetContainSensitiveWord(std::u16string_view text) const {
    for (; !text.empty(); text.remove_prefix(1)) {
        const Node* node = &hashTb;
        for (std::size_t i = 0; i < text.size() && node->children.contains(text[i]); ++i) {
            node = &node->children.at(text[i]);
            // Stops at the shortest word: with "ab" and "abc" banned, "xabc" gives "ab".
            if (node->end) return Engine::FromUtf16(text.substr(0, i + 1));
        }
    }
    return "";
}

// "abc" gives a, b, c, bc, ab, abc. A repeated piece keeps its first place.
void SensitiveWordManager::SplitString(std::u16string_view text, Pieces& pieces) {
    for (std::size_t start = 0; start < text.size(); ++start) pieces.insert(text.substr(start, 1));
    for (std::size_t start = text.size(); start-- > 0;) {
        for (std::size_t length = 2; start + length <= text.size(); ++length) pieces.insert(text.substr(start, length));
    }
}
