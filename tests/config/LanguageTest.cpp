/*
 * Tables compiled in memory stand in for the packaged ones, and the tests then switch languages
 * and look at the shown text, the stored preference and the log. The manager is a single shared
 * instance, so a test sets the language or runs Init before it relies on a particular choice. The
 * last test needs no language and checks the banned-word filter over its own two tables.
 */
#include "TableFiles.h"
#include "config/SensitiveWordManager.h"
#include "config/csv/CSVManager.h"
#include "config/language/LanguageTools.h"
#include "config/tables/Tables.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "save/record/PlayerPrefsData.h"
#include "support/Harness.h"

using namespace Testing;
using testing::ElementsAre;
using enum ELanguageType;

namespace {

struct Language : testing::Test {
    Language() {
        // Row 3 holds only a space, which GetTextById answers with "Error", just as it does for an
        // absent id.
        files.Set("text", "id,text\n1,你好\n2,{0}个{1}\n3, \n");
        files.Set("ServerCode", "id,msg,enum_ServerCode\n1,你好,\n");
        // Rows 1 and 2 have the same source once trimmed, and the first wins, giving Hello. Row 3
        // repeats it under ServerCode, so the table name must take part in the lookup. Row 4 has a
        // source but no translation.
        files.Set(
            "client_translation_English",
            "id,table,source,translation\n1,text, 你好 ,Hello\n2,text,你好,Later\n3,ServerCode,你好,Hi\n4,text,空,\n");
    }

    static LanguageManager& Manager() { return LanguageManager::Instance(); }
    static std::string Stored() { return PlayerPrefsData::Instance().GetprefsString("Language"); }

    TableFiles files;
};

}  // namespace

TEST_F(Language, ShowsChineseAsWrittenButTrimmed) {
    EXPECT_EQ(LanguageHelper::GetText("\u3000上\\n下\u00A0 "), "上\n下");
    EXPECT_EQ(Stored(), "ZH_Hans");
    // Chinese is the source language, so showing it must not load a translation table.
    EXPECT_EQ(files.reads, 0);
}

TEST_F(Language, TranslatesByTableAndMarksWhatIsMissing) {
    ExpectErrors({"设置了空语言", "client_translation_Japan"});
    // The row is fetched before the language changes and held through the unloading. Its msg()
    // still follows each switch, so the translation happens on the call and is not stored in the
    // row.
    const auto row = CSVServerCode::GetServerCode(1);
    Manager().SetLanguage(English);
    CSVManager::Instance().UnLoadALlTable();
    EXPECT_EQ(row->msg(), "Hi");
    EXPECT_EQ(LanguageHelper::GetText("你好 "), "Hello");
    // The two marks differ: ※ is for a source whose translation is empty, # for one that the
    // translation table lacks.
    EXPECT_EQ(LanguageHelper::GetText("空"), "※空");
    EXPECT_EQ(LanguageHelper::GetText("再见"), "#再见");
    EXPECT_EQ(LanguageHelper::GetText(" "), "");

    Manager().SetLanguage(None);
    EXPECT_THAT(Errors(), ElementsAre("设置了空语言"));
    EXPECT_EQ(Stored(), "English");

    ClearLog();
    // Unlike None, a language without a table is still switched to, and the text then appears with
    // the # mark.
    Manager().SetLanguage(Japan);
    EXPECT_THAT(Errors(), ElementsAre("翻译表 client_translation_Japan 解析失败", testing::_));
    EXPECT_EQ(row->msg(), "#你好");
}

TEST_F(Language, FollowsTheStoredChoiceThenTheDefaultThenTheSystem) {
    // A number counts as the enum value, so "3" selects English. An unknown name and "None" both
    // fall back to the default.
    for (const auto& [stored, chosen] :
         {std::pair{"English", English}, {"Klingon", ZH_Hans}, {"3", English}, {"None", ZH_Hans}}) {
        PlayerPrefsData::Instance().SetprefsString("Language", stored);
        Manager().Init();
        EXPECT_EQ(Manager().CurLanguage(), chosen) << stored;
    }
    // The stored choice and the default rank above the system language, so both are emptied before
    // the device is asked. Japanese then leads to English.
    PlayerPrefsData::Instance().ClearData();
    Platform::Device::Facts().language = Platform::SystemLanguage::Japanese;
    Manager().defaultLanguage = None;
    Manager().Init();
    EXPECT_EQ(Stored(), "English");
    EXPECT_TRUE(Logged("默认语言,Japanese,English"));
}

TEST_F(Language, FillsTextsById) {
    ExpectErrors({"malformed format text", "获取文字错误", "text 表 key 99"});
    EXPECT_EQ(LanguageManager::GetTextById(2, 3, "蛋"), "3个蛋");
    EXPECT_EQ(LanguageManager::GetTextById(2), "{0}个{1}");
    // One argument for two placeholders gives an empty string and two errors, while no arguments
    // at all return the pattern untouched.
    EXPECT_EQ(LanguageManager::GetTextById(2, 3), "");
    EXPECT_THAT(Errors(), ElementsAre(testing::_, "获取文字错误。请检查Text表。id:2 args len:1"));
    EXPECT_EQ(LanguageManager::GetTextById(3), "Error");
    EXPECT_EQ(LanguageManager::GetTextById(99), "Error");
}

TEST_F(Language, ToolsWaitForTheirHooksAndShareOneFontForEachLanguage) {
    Manager().SetLanguage(English);
    std::vector<Engine::Ref<Engine::Text>> labels;
    for (int i = 0; i < 2; ++i) {
        const auto label = Engine::SceneObject::Create("Label", {}, Engine::NodeKind::Rectangle);
        labels.push_back(label->AddComponent<Engine::Text>());
        label->AddComponent<UITextLanguageTool>()->id = 1;
        label->AddComponent<UIFontLanguageTool>();
    }
    RunFrames(2);
    EXPECT_EQ(labels[0]->GetText(), "Hello");

    std::vector<int> loaded;
    // The id varies with the language, 503 for English and 501 for ZH_Hans, so the recorded loads
    // show which font was asked for. Two labels but one load for each language prove the sharing.
    LanguageManager::getFontID = [] { return 500 + int(Manager().CurLanguage()); };
    LanguageManager::setFont = [](Engine::Text& text, const auto& font) { text.font = font; };
    LanguageManager::loadObject = [&](int id) { return loaded.push_back(id), Engine::Font::Default(); };
    RunFrames(2);
    EXPECT_TRUE(labels[0]->font && labels[1]->font);
    Manager().SetLanguage(ZH_Hans);
    RunFrames(2);
    EXPECT_THAT(loaded, ElementsAre(503, 501));
}

TEST(WordFilter, FindsTheFirstBannedPiece) {
    TableFiles files;
    auto& filter = SensitiveWordManager::Instance();
    files.Set("sensitive_word_one", "id,word\n1,abc\n2,xy\n3,\n4,😀\n");
    // The filter needs both tables. This failed attempt must not stick, since the lookups below
    // succeed once the second table exists.
    EXPECT_THROW(filter.HaveBanChar("ab"), std::invalid_argument);
    files.Set("sensitive_word_two", "id,word\n1,ab\n2,xy\n3,坏\n4,恶\n");

    // Position in the text alone does not decide: "xyab" gives ab and "abxy" gives xy, yet "ab恶坏"
    // gives 恶. The shorter ab is reported for "zabc", not abc. The two emoji differ only in their
    // last UTF-8 byte, so a match must cover the whole character.
    const std::pair<const char*, const char*> cases[]{{"", ""},       {"acb", ""},      {"zabc", "ab"}, {"xyab", "ab"},
                                                      {"abxy", "xy"}, {"ab恶坏", "恶"}, {"好😀", "😀"},   {"好😁", ""}};
    for (const auto& [text, word] : cases) EXPECT_EQ(filter.GetBanChar(text), word) << text;
}
