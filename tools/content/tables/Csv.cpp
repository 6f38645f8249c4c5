/*
 * Reads CSV text into rows of cells by taking pieces off the front of one view. Each cell
 * remembers its line and column, from which Reject builds its message.
 */
#include "content/tables/Csv.h"

#include "engine/assets/Asset.h"
#include "engine/base/Format.h"

namespace Content {
namespace {

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : rest(text) {}

    std::vector<CsvRow> Rows() {
        std::vector<CsvRow> rows;
        while (!rest.empty()) {
            // Tested only where a row begins, so a '#' inside a quoted cell that runs over several
            // lines is plain text.
            if (rest.starts_with('#')) TakeUntil("\n");
            if (!AtLineEnd()) rows.push_back(Row());
            Skip('\n');
            ++line;
        }
        return rows;
    }

private:
    CsvRow Row() {
        CsvRow row;
        do {
            CsvCell cell{"", line, static_cast<int>(row.size()) + 1};
            cell.text = Skip('"') ? Quoted(cell) : std::string(TakeUntil(",\n"));
            row.push_back(cell);
        } while (Skip(','));
        if (!AtLineEnd()) row.back().Reject("text follows the closing quote");
        return row;
    }

    // Called after the opening quote. For "a""b" it takes a, sees two quotes together and adds
    // one, then takes b and stops at the single quote.
    std::string Quoted(const CsvCell& cell) {
        std::string text;
        while (true) {
            text += TakeUntil("\"");
            if (!Skip('"')) cell.Reject("the quote is never closed");
            if (!Skip('"')) break;
            text += '"';
        }
        line += static_cast<int>(std::ranges::count(text, '\n'));
        return text;
    }

    bool AtLineEnd() const { return rest.empty() || rest.starts_with('\n'); }

    bool Skip(char expected) {
        const bool found = rest.starts_with(expected);
        if (found) rest.remove_prefix(1);
        return found;
    }

    std::string_view TakeUntil(std::string_view stops) {
        const auto taken = rest.substr(0, rest.find_first_of(stops));
        rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest;
    int line = 1;
};

}  // namespace

void CsvCell::Reject(std::string_view complaint) const {
    throw Engine::ContentError(Engine::Format("line {0}, column {1}: {2}", line, column, complaint));
}

// The reader only views the replaced text, which lives until this statement ends; the rows own
// copies.
std::vector<CsvRow> ReadCsv(std::string_view text) { return CsvReader(Engine::ReplaceAll(text, "\r\n", "\n")).Rows(); }

}  // namespace Content
