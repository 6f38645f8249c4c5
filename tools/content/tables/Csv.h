// Comma-separated text, as spreadsheets write it. Empty lines, and lines that start with '#', are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Content {

struct CsvCell {
    std::string text;
    int line = 0;    // Both count from 1.
    int column = 0;  // Of cells, not of characters.

    // Throws ContentError with the cell's place in front of the complaint.
    [[noreturn]] void Reject(std::string_view complaint) const;
};

using CsvRow = std::vector<CsvCell>;

// A cell in double quotes may hold commas, line breaks and doubled quotes.
std::vector<CsvRow> ReadCsv(std::string_view text);

}  // namespace Content
