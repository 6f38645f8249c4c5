/*
 * Reads scene templates from JSON text held in memory and checks the copies made from them, the
 * messages for mistakes, the limit on how much one text may make, and what the asset library
 * keeps. The fixture's Read hands the text to SceneFile::ReadTemplate together with `find`, which
 * looks included paths up in `library`, and the library takes its bytes from the `files` map.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace Engine;
using testing::HasSubstr;

namespace {

// Covers three kinds of field: a reference to one component type, a list of references to objects
// of differing types, and a number with a narrow range.
struct Greeter : Behaviour {
    Ref<Text> label;
    std::vector<Ref<Object>> others;
    std::uint8_t count = 0;

    void Describe(Fields& fields) override { fields("label", label)("others", others)("count", count); }
};

struct SceneFileTest : testing::Test {
    // The JSON names components by text, so the type must be registered before a Read or "Greeter"
    // would be an unknown component.
    SceneFileTest() { ComponentTypes::Register<Greeter>(); }

    // The file name given here comes back in the results: "Hello.json" opens error messages and
    // "Hello" names the root object.
    std::shared_ptr<Template> Read(std::string_view json) { return SceneFile::ReadTemplate("Hello.json", json, find); }

    const std::map<std::string, std::string> files{
        {"Kit/Card.template", R"({"rect": {"size": [200, 80]}, "components": {"Greeter": {"label": "Label"}},
            "children": [{"name": "Label", "components": {"Text": {"text": "card", "fontSize": 12}}}]})"},
        {"Kit/Card.bytes", "plain"},
        {"Kitchen.bytes", "other"},
        {"Loop.template", R"({"include": "Loop"})"},
        {"Row.template", R"({"children": [{"name": "Cell{0}", "repeat": 1000}]})"}};
    // Declared before `library`, whose initializer takes it. The lambda itself uses `library` only
    // when called, by which time both exist.
    AssetFinder find = [this](std::string_view path, AssetTest fits) { return library.Load(path, fits); };
    // These names must match the keys of `files`, because at() throws for a name that is not
    // there.
    AssetLibrary library{{"Kit/Card.template", "Kit/Card.bytes", "Kitchen.bytes", "Loop.template", "Row.template"},
                         [this](const std::string& name) { return ToBytes(files.at(name)); },
                         find};
};

TEST_F(SceneFileTest, IncludedCopiesFindTheirOwnPartsAndTakeOverrides) {
    const auto hello = Read(R"({"rect": {"size": [400, 300]}, "layer": 5,  // A comment.
        "components": {"Greeter": {"enabled": false, "label": "Card1/Label", "others": [".", "Label#0:RectNode", null]}},
        "children": [
            {"name": "Card{0}", "repeat": 2, "include": "Kit/Card", "rect": {"pivot": [0, 0], "stretchX": [10, 30]},
             "override": {"Label": {"components": {"Text": {"text": "你好", "color": "#FF000080"}}}}}]})");
    const auto copy = Instantiate(hello->Root());
    EXPECT_EQ(copy->name, "Hello");

    const auto label = copy->FindChild("Card1/Label")->GetComponent<Text>();
    const auto greeter = copy->GetComponent<Greeter>();
    EXPECT_FALSE(greeter->IsEnabled());
    EXPECT_EQ(greeter->label, label);
    // "." is the object itself, "Label#0:RectNode" the first of the two Labels as its RectNode,
    // and null an empty reference.
    EXPECT_EQ(greeter->others, (std::vector<Ref<Object>>{copy, copy->FindChild("Card0/Label")->Node(), {}}));
    // The card's own "Label" is looked up inside its copy, so the Greeter of Card1 finds the Label
    // of Card1 and not that of Card0.
    EXPECT_EQ(copy->Child(1).GetComponent<Greeter>()->label, label);
    EXPECT_EQ(label->GetText(), "你好");
    // The override gives text and color alone, so the size from Kit/Card.template stays.
    EXPECT_EQ(label->fontSize, 12);
    EXPECT_EQ(label->color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(label->Owner().layer, 5);
    // stretchX replaces the card's width of 200: 400 - 10 - 30 = 360. The height of 80 stays, and
    // the Label, which gives no rect, fills the card.
    EXPECT_EQ(label->Rectangle().Size(), Vec2(360, 80));
    // With its pivot at the lower left, the card sits 10 from the parent's left edge, which is at
    // -200: -200 + 10 = -190.
    EXPECT_EQ(copy->Child(1).Node().LocalPosition().x, -190);
}

TEST_F(SceneFileTest, MistakesNameTheFileAndThePlace) {
    // Pairs of a text and a part of its message. The count of 256 is one more than a std::uint8_t
    // holds, and "Kit/Card" exists but not as a sprite.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"name\": }", "line 2"},
        {R"({"children": [{"name": "A", "components": {"Ghost": {}}}]})", "Hello/A: unknown component \"Ghost\""},
        {R"({"components": {"Greeter": {"lable": null}}})", "Hello: Greeter: unknown field \"lable\""},
        {R"({"components": {"Greeter": {"count": 256}}})", "count: expected a number in"},
        {R"({"components": {"Greeter": {"others": [".", "Gone"]}}})", "others[1]: there is no object \"Gone\""},
        {R"({"components": {"Greeter": {"label": "."}}})", "no component of the field's type"},
        {R"({"components": {"Greeter": {"label": "A"}}, "children": [{"name": "A", "repeat": 2}]})", "may mean"},
        {R"({"components": {"Image": {"sprite": "Kit/Card"}}})", "sprite: there is no resource \"Kit/Card\""},
        {R"({"components": {"Text": {}, "Text": {}}})", "\"Text\" is given twice"},
        {R"({"rect": {"size": [1]}})", "rect: size: expected 2 numbers"},
        {R"({"children": [{}]})", "no name"},
        {R"({"include": "Kit/Card", "override": {"Gone": {}}})", "override Gone"},
        {R"({"include": "Loop"})", "Loop.template refers to itself"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { Read(json); }, testing::ThrowsMessage<ContentError>(
                                             testing::AllOf(HasSubstr("Hello.json: "), HasSubstr(message))));
    }
}

// Each case would make a million objects, or gigabytes of them, were they not counted before they are made.
TEST_F(SceneFileTest, RepeatsAndIncludesMakeABoundedNumberOfObjects) {
    // 200 rows of 200 cells, 40,201 objects with the root, are still allowed.
    const auto grid =
        Read(R"({"children": [{"name": "Row{0}", "repeat": 200, "children": [{"name": "Cell{0}", "repeat": 200}]}]})");
    EXPECT_TRUE(grid->Root().FindChild("Row199/Cell199"));

    // Just 1000 objects, but their names would take 100 million characters, so the length of names
    // has to count too.
    const std::string longName(100'000, 'n');
    std::string gone;
    for (int i = 0; i < 100; ++i) gone += R"({"name": "Row", "repeat": 0, "include": "Row"}, )";
    const std::string cases[] = {
        R"({"children": [{"name": "Row{0}", "repeat": 1000, "children": [{"name": "Cell{0}", "repeat": 1000}]}]})",
        R"({"children": [{"name": "Row{0}", "repeat": 1000, "include": "Row"}]})",
        // What a repeat of none drops costs its time as well.
        R"({"children": [)" + gone + R"({"name": "Row"}]})",
        R"({"children": [{"name": ")" + longName + R"({0}", "repeat": 1000}]})",
    };
    for (const std::string& json : cases) {
        // Cut short because one of the texts holds a name of 100,000 characters.
        SCOPED_TRACE(json.substr(0, 100));
        EXPECT_THAT([&] { Read(json); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(HasSubstr("Hello.json: "), HasSubstr("repeats and includes make more than"))));
    }
}

TEST_F(SceneFileTest, LibraryKeepsWhatIsHeldAndFreesTheRest) {
    const auto held = library.Load("Kit/Card", &IsAssetOf<Template>);
    const std::weak_ptr<Asset> dropped = library.Load("Kit/Card.bytes", &IsAssetOf<Asset>);
    // The pointer returned by Load is already gone, so here the library alone keeps the asset
    // alive.
    EXPECT_FALSE(dropped.expired());
    library.ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(library.Load("Kit/Card", &IsAssetOf<Template>), held);
    // Kitchen.bytes begins with "Kit" as well but is not in that folder, so two assets are found.
    EXPECT_EQ(library.LoadAll("Kit", &IsAssetOf<Asset>).size(), 2);
    EXPECT_THAT(AssetFile::References("A.scene", AsBytes(R"([{"name": "A", "include": "Kit/Card"}])"), find),
                testing::ElementsAre("Kit/Card"));
}

}  // namespace
