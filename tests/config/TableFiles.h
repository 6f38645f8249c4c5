// Table files that a test supplies in place of the packaged ones.
#pragma once

#include <map>

#include "config/csv/CSVHelper.h"
#include "content/tables/TableCompiler.h"

class TableFiles {
public:
    TableFiles() {
        // The loader captures this object, which must therefore stay alive and in place while
        // tables are loaded.
        CSVHelper::loadBytes = [this](const std::string& path) {
            // Requests for absent files count too.
            ++reads;
            return files.contains(path) ? std::optional(files[path]) : std::nullopt;
        };
    }

    // Creates an empty file when the table has none yet.
    Engine::Bytes& operator[](const std::string& table) { return files["Data/Table/" + table + ".bytes"]; }
    void Set(const std::string& table, std::string_view csv) { (*this)[table] = Content::CompileTable(table, csv); }

    int reads = 0;

private:
    std::map<std::string, Engine::Bytes> files;
};
