/*
 * Chooses the language, stores the choice and holds the translations in one map. ReadLanguage
 * starts the chain: SetDefaultLanguage settles the fallback, GetLanguage prefers the stored
 * language to it, SetLanguage records the result, and ReloadLanguageCSV empties the map and
 * refills it where needed. Lookups join the table name and the source text into the key of that
 * map. FillText starts from a row of CSVText instead, and puts the arguments into its text.
 */
#include "config/language/LanguageManager.h"

#include "config/csv/CSVManager.h"
#include "config/tables/Tables.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"
#include "save/record/SaveGameController.h"

namespace {

// A line break may be written as a backslash and an n; these two characters become a real one
// here.
std::string Tidy(std::string_view text) { return Engine::ReplaceAll(Engine::Trim(text), "\\n", "\n"); }

}  // namespace

void LanguageManager::ReadLanguage() {
    SetDefaultLanguage();
    GetLanguage();
}

void LanguageManager::SetDefaultLanguage() {
    // The member starts as ZH_Hans, so the system's language counts only after other code has set
    // None.
    if (defaultLanguage != ELanguageType::None) return;
    using enum Platform::SystemLanguage;
    const auto system = Platform::Device::Facts().language;
    switch (system) {
        case Chinese:
        case ChineseSimplified: defaultLanguage = ELanguageType::ZH_Hans; break;
        case ChineseTraditional: defaultLanguage = ELanguageType::ZH_Hant; break;
        default: defaultLanguage = ELanguageType::English;
    }
    Logger::LogFormat("默认语言,{0},{1}", system, defaultLanguage);
}

void LanguageManager::GetLanguage() {
    // With nothing stored this reads "0", which is None.
    const std::string stored = SaveGameController::PrefsGetString(std::string(key));
    // A stored text that names no language counts as None, just like a choice that was never made.
    auto language = Engine::TryParseEnum<ELanguageType>(stored).value_or(ELanguageType::None);
    if (language == ELanguageType::None) language = defaultLanguage;
    if (language == ELanguageType::None && getLanguageBySystem) language = getLanguageBySystem();
    SetLanguage(language);
}

void LanguageManager::SetLanguage(ELanguageType language) {
    // None is refused before anything changes, so the former language, its translations and the
    // stored choice stay.
    if (language == ELanguageType::None) return Logger::LogError("设置了空语言");
    curLanguage = language;
    // A fallback that GetLanguage picked is stored here too. From then on it reads as the stored
    // choice, and the default no longer decides.
    SaveGameController::PrefsSetString(std::string(key), Engine::EnumName(language));
    ReloadLanguageCSV();
}

void LanguageManager::ReloadLanguageCSV() {
    language_dict.clear();
    if (curLanguage != ELanguageType::ZH_Hans) LoadLanguageBytes();
}

void LanguageManager::LoadLanguageBytes() {
    const std::string tableName = "client_translation_" + Engine::EnumName(curLanguage);
    try {
        const auto translations = CSVManager::GetTable(tableName);
        for (const auto& [rowKey, row] : translations->GetAllCSVBytesData()) {
            row->BeginLoad();
            // The number in front is not used, but it has to be read to reach the three strings
            // behind it.
            row->ReadIntValue();
            const std::string table = Tidy(row->ReadString());
            const std::string source = Tidy(row->ReadString());
            // When a table and source pair occurs twice, the first row wins.
            language_dict.try_emplace(table + source, Tidy(row->ReadString()));
        }
    } catch (const std::exception& error) {
        // Rows read before the error stay in the map, so a damaged table can still translate a
        // part of the texts.
        Logger::LogErrorFormat("翻译表 {0} 解析失败", tableName);
        Logger::LogException(error);
    }
}

std::string LanguageManager::GetLanguageKey(std::string_view source, std::string_view tableName) {
    return std::string(tableName).append(Engine::Trim(source));
}

std::string LanguageManager::GetLanguageValue(std::string_view source, std::string_view tableName) const {
    std::string text = Tidy(source);
    if (text.empty() || curLanguage == ELanguageType::ZH_Hans) return text;
    const auto found = language_dict.find(GetLanguageKey(source, tableName));
    if (found == language_dict.end()) return "#" + text;
    return found->second.empty() ? "※" + text : found->second;
}

std::string LanguageManager::FillText(int id, std::span<const Engine::FormatArg> args) {
    const auto row = CSVText::GetText(id);
    std::string text = row ? row->text() : "";
    if (text.empty()) return "Error";
    try {
        // Without arguments the text is not formatted, so a "{0}" in it is shown as it stands.
        return args.empty() ? text : Engine::FormatList(text, args);
    } catch (const Engine::FormatError& error) {
        Logger::LogException(error);
        Logger::LogErrorFormat("获取文字错误。请检查Text表。id:{0} args len:{1}", id, args.size());
        return "";
    }
}

std::string LanguageHelper::GetText(std::string_view source) {
    return LanguageManager::Instance().GetLanguageValue(source, TableName::text);
}
