// A table file: its columns and rows, then every column of every row read as each kind of value.
#include <functional>

#include "Fuzz.h"
#include "config/csv/CSVManager.h"

namespace {

using Reader = std::function<void(CSVBytesData&, int)>;

// Wraps a reading member function so that its result is dropped, which lets readers of different
// types share one list.
template <class Value>
Reader Discard(Value (CSVBytesData::*read)(int)) {
    return [read](CSVBytesData& row, int index) { (void)(row.*read)(index); };
}

const std::vector<Reader> Readers{Discard(&CSVBytesData::ReadBool),
                                  Discard(&CSVBytesData::ReadByte),
                                  Discard(&CSVBytesData::ReadShort),
                                  Discard(&CSVBytesData::ReadInt),
                                  Discard(&CSVBytesData::ReadULong),
                                  Discard(&CSVBytesData::ReadFloat),
                                  Discard<std::string>(&CSVBytesData::ReadString),
                                  Discard(&CSVBytesData::ReadListBool),
                                  Discard(&CSVBytesData::ReadListByte),
                                  Discard(&CSVBytesData::ReadListShort),
                                  Discard(&CSVBytesData::ReadListInt),
                                  Discard(&CSVBytesData::ReadListULong),
                                  Discard(&CSVBytesData::ReadListStr),
                                  Discard(&CSVBytesData::ReadListFloat)};

}  // namespace

void Fuzz::Run(Engine::ByteView data) {
    // Whatever table name is asked for, the loader hands out a copy of this run's input. The
    // captured view is valid during this run alone, so the hook is set anew each time.
    CSVHelper::loadBytes = [data](const std::string&) {
        return std::optional(Engine::Bytes(data.begin(), data.end()));
    };
    // Passes texts through unchanged.
    CSVHelper::textFilter = [](const std::string& text, const std::string&) { return text; };
    auto& tables = CSVManager::Instance();
    for (const auto& [key, row] : tables.GetCSVTable("Fuzz")->GetAllCSVBytesData()) {
        // The column count is not asked for; moving the cursor past the last column throws and
        // ends the row.
        for (int index = 0;; ++index) {
            try {
                row->SetListCursorIndex(index);
            } catch (const std::out_of_range&) {
                break;
            } catch (const TableError&) {
                break;
            }
            for (const Reader& read : Readers) {
                // Caught for each reader, so a column that cannot be read as one kind is still
                // tried as the others. An exception of another type gets out and counts as a
                // finding.
                try {
                    read(*row, index);
                } catch (const TableError&) {
                }
            }
        }
    }
    // Lets go of the table, so that the next run loads its own bytes under the same name.
    tables.UnLoadData("Fuzz");
}
