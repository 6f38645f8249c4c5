/*
 * Checks what the renderers put on the screen, and what picture files and collider queries return.
 * The Drawing fixture adds a camera to the Stage, on a screen of 200 by 200 points; At() runs
 * frames, captures the screen and picks one pixel, and Shows() compares it with a colour. A test
 * changes the scene and calls At() again to see the effect. Tricolor() supplies a picture whose
 * three colours tell left from right and below from above.
 */
#include <png.h>

#include "Stage.h"
#include "engine/Frame.h"
#include "engine/assets/PictureFile.h"
#include "engine/render/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/Allocations.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// Allows 0.05 per channel, about 12 of 255 levels, for blending and rounding, and leaves alpha
// out.
MATCHER_P(Shows, color, "") {
    *result_listener << fmt::format("it is {} {} {}", arg.r, arg.g, arg.b);
    return glm::all(glm::lessThan(glm::abs(Vec3(arg.r, arg.g, arg.b) / 255.0f - Vec3(color)), Vec3(0.05f)));
}

// `paint` gives the colour at a pixel counted from the lower left.
std::shared_ptr<Sprite> MakeSprite(int side, const std::function<Color(int x, int y)>& paint) {
    Bitmap bitmap(side, side);
    for (int i = 0; i < side * side; ++i) {
        const glm::u8vec4 color = paint(i % side, side - 1 - i / side) * 255.0f;
        bitmap.pixels[i] = {color.r, color.g, color.b, color.a};
    }
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(bitmap)));
}

// Red at the lower left, green at the lower right and blue above.
std::shared_ptr<Sprite> Tricolor() {
    return MakeSprite(100, [](int x, int y) { return y >= 50 ? Blue : x < 50 ? Red : Green; });
}

class Drawing : public Stage {
protected:
    // The 200 points of height show two world units, so a 100-pixel square at the origin covers
    // one unit and spans 50 to 150 both ways. The pixels probed in the tests below rest on this.
    Drawing() { camera->halfHeight = 1; }  // A picture pixel is a screen point.

    static Ref<SpriteRenderer> Square(Color color, const Object& parent = {}) {
        const auto renderer = SceneObject::Create("Square", parent)->AddComponent<SpriteRenderer>();
        renderer->sprite = MakeSprite(100, [](int, int) { return White; });
        renderer->color = color;
        return renderer;
    }

    static Pixel At(int x, int y) {
        // Frames run first so that changes made since the last capture count; y is flipped below
        // because the capture's rows start at the top.
        Testing::RunFrames();
        return CaptureScreen().At(x, Screen::height - 1 - y);
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(Drawing, CameraConvertsPointsThroughItsViewportAndKeepsItsMinimumWidth) {
    camera->Node().SetPosition({5, 10000, -10});
    camera->viewport = {0.5f, 0, 0.5f, 1};
    // The right half of the screen is centred on x = 150, and 0.25 units to the right of the
    // camera add 25 points. The z of the result is the distance from the camera.
    EXPECT_EQ(camera->WorldToScreen({5.25f, 10001, 0}), Vec3(175, 200, 10));
    EXPECT_EQ(camera->ScreenToWorld({175, 200, 10}), Vec3(5.25f, 10001, 0));

    // The viewport is 100 points wide, so a half width of 2 units leaves 25 points for a unit: x
    // is 150 - 2 * 25 = 100 and y is 100 + 4 * 25 = 200. The height shown grows along with the
    // width.
    camera->minHalfWidth = 2;
    EXPECT_EQ(camera->WorldToScreen({3, 10004, 0}), Vec3(100, 200, 10));
}

TEST_F(Drawing, PlacesSpritesByPivotFlipAndRotation) {
    const auto sprite = Square(White);
    sprite->sprite = Tricolor();
    sprite->sprite->pivot = {0, 0};
    EXPECT_THAT(At(110, 110), Shows(Red));
    EXPECT_THAT(At(190, 110), Shows(Green));
    EXPECT_THAT(At(110, 190), Shows(Blue));

    // Flipping mirrors about the pivot at the screen's centre, which moves the picture to x 0 to
    // 100 with green at the far left. The quarter turn then takes (10, 110) to (90, 10).
    sprite->flipX = true;
    EXPECT_THAT(At(10, 110), Shows(Green));
    sprite->Node().SetLocalEulerAngles({0, 0, 90});
    EXPECT_THAT(At(90, 10), Shows(Green));
    EXPECT_THAT(At(10, 90), Shows(Blue));
}

TEST_F(Drawing, SortsByLayerThenOrderThenDistanceThenHierarchy) {
    const auto red = Square(Red);
    const auto green = Square(Green);
    EXPECT_THAT(At(100, 100), Shows(Green));
    // A larger z lies farther from the camera. Each later step sets a stronger key against those
    // before it: order beats distance, and layer beats order.
    green->Node().SetPosition({0, 0, 1});
    EXPECT_THAT(At(100, 100), Shows(Red));
    green->sortingOrder = 1;
    EXPECT_THAT(At(100, 100), Shows(Green));
    red->sortingLayer = SortingLayer::VFX;
    EXPECT_THAT(At(100, 100), Shows(Red));
}

TEST_F(Drawing, SortsAGroupAsOne) {
    const auto holder = SceneObject::Create("Group");
    const auto group = holder->AddComponent<SortingGroup>();
    // The 50 counts inside the group alone, where it beats blue. Against the green square the
    // group's own order decides, which loses to 1 until it is set to 2.
    Square(Red, holder)->sortingOrder = 50;
    Square(Blue, holder);
    Square(Green)->sortingOrder = 1;
    EXPECT_THAT(At(100, 100), Shows(Green));
    group->sortingOrder = 2;
    EXPECT_THAT(At(100, 100), Shows(Red));
}

TEST_F(Drawing, CamerasDrawTheirLayersInTheirViewportsByDepth) {
    const auto backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
    backdrop->depth = -200;
    backdrop->cullingMask = 0;
    backdrop->clearColor = Blue;
    // Covers x 80 to 120. The red square spans 50 to 150, so the blue at x = 70 shows that it is
    // cut to the viewport.
    camera->viewport = {0.4f, 0, 0.2f, 1};
    camera->clearColor = Green;
    camera->cullingMask = 1;
    Square(Red);
    Square(White)->Owner().layer = 3;

    EXPECT_THAT(At(100, 100), Shows(Red));
    EXPECT_THAT(At(100, 190), Shows(Green));
    EXPECT_THAT(At(70, 100), Shows(Blue));
}

TEST_F(Drawing, RenderersGoBetweenTheCanvasesOfTheirCamera) {
    canvas->GetComponent<Canvas>()->camera = camera;
    const auto popup = Panel(canvas, {0, 0, 100, 200}, Blue)->AddComponent<Canvas>();
    Panel(canvas, {0, 0, 200, 200}, Red);
    Square(Green)->sortingOrder = 5;
    // This order has no effect until overrideSorting is set; before that the popup is drawn with
    // its parent canvas, below the green square.
    popup->sortingOrder = 10;
    EXPECT_THAT(At(90, 100), Shows(Green));

    popup->overrideSorting = true;
    EXPECT_THAT(At(90, 100), Shows(Blue));
    EXPECT_THAT(At(110, 100), Shows(Green));
    EXPECT_THAT(At(190, 100), Shows(Red));

    // Switching off the outer canvas takes the nested one with it, even though that one sorts by
    // itself.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(At(10, 100), Shows(Black));
}

TEST_F(Drawing, ImagesAreSlicedFilledFadedAndClipped) {
    const auto frame = Box(canvas, {0, 0, 200, 150});
    const auto image = Panel(frame, {0, 0, 200, 200})->GetComponent<Image>();
    image->sprite = Tricolor();
    image->fill = Fill::FromRight;
    image->SetFillAmount(0.25f);
    EXPECT_THAT(At(140, 10), Shows(Black));
    EXPECT_THAT(At(160, 10), Shows(Green));

    image->fill = Fill::None;
    // The left and lower borders keep their 50 pixels as 50 points, so the colours meet at 50.
    // Plain stretching to 200 would move that edge to 100, and (55, 45) would be red.
    image->sprite->border = {50, 50, 10, 10};
    EXPECT_THAT(At(45, 45), Shows(Red));
    EXPECT_THAT(At(55, 45), Shows(Green));
    EXPECT_THAT(At(45, 55), Shows(Blue));

    frame->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The image is 200 high in a frame of 150, so the mask cuts it from y = 150 upwards.
    frame->AddComponent<ClipMask>();
    EXPECT_THAT(At(100, 149), Shows(Blue * 0.5f));
    EXPECT_THAT(At(100, 150), Shows(Black));
}

TEST_F(Drawing, ScaledPicturesAreSmoothAndHaveNoDarkFringe) {
    const auto stripes = Panel(canvas, {0, 0, 13, 13})->GetComponent<Image>();
    stripes->sprite = MakeSprite(128, [](int x, int) { return x % 2 ? White : Black; });
    for (int x = 1; x < 12; ++x) EXPECT_THAT(At(x, 5), Shows(White * 0.5f));

    camera->clearColor = White;
    // The transparent part is black underneath. Halving the picture mixes white column 30 with
    // transparent column 31, where black would seep in unless colours are weighted by alpha. Size
    // 21 shrinks the picture and 173 enlarges it.
    stripes->sprite = MakeSprite(64, [](int x, int) { return x < 31 ? White : Color(0); });
    for (const float size : {21.0f, 173.0f}) {
        stripes->Rectangle().SetOffsets({0, 0}, {size, size});
        EXPECT_THAT(CaptureScreen().pixels, testing::Each(Shows(White))) << size;
    }
}

TEST_F(Drawing, LowQualityLosesDetailButNotThePlace) {
    const auto image = Panel(canvas, {100, 100, 64, 64})->GetComponent<Image>();
    // The picture starts at x = 100, so x = 131 shows white column 31. With less detail it blends
    // with its black neighbours, while x = 96 must stay outside the picture.
    image->sprite = MakeSprite(64, [](int x, int) { return x % 2 ? White : Black; });
    EXPECT_THAT(At(131, 130), Shows(White));
    Screen::textureLimit = 1;
    EXPECT_THAT(At(131, 130), Shows(White * 0.5f));

    Screen::textureLimit = 0;
    Screen::renderScale = 0.5f;
    EXPECT_THAT(At(103, 160), Shows(White * 0.5f));
    EXPECT_THAT(At(96, 160), Shows(Black));
}

TEST_F(Drawing, AMeshRepeatsItsTextureAndOwnsItsMaterialOnceAsked) {
    const auto mesh = SceneObject::Create("Mesh")->AddComponent<MeshRenderer>();
    mesh->texture = Tricolor()->texture;
    mesh->sharedMaterial = std::make_shared<Material>();
    const auto copy = Instantiate(mesh->Owner())->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial, mesh->sharedMaterial);

    // The first call gives the copy a material of its own, and the second must return the same
    // one. The shift by half the height swaps the halves: the lower left wraps round to blue, and
    // the upper right lands on green.
    copy->OwnMaterial().textureOffset = {0, -0.5f};
    EXPECT_EQ(copy->OwnMaterial().textureOffset, Vec2(0, -0.5f));
    EXPECT_EQ(mesh->sharedMaterial->textureOffset, Vec2(0));
    EXPECT_THAT(At(75, 75), Shows(Blue));
    EXPECT_THAT(At(125, 125), Shows(Green));
}

TEST_F(Drawing, AnEffectStartsAnewWhenSwitchedOn) {
    const auto object = SceneObject::Create("Effect");
    const auto effect = object->AddComponent<ParticleRenderer>();
    effect->burst = 5;
    effect->rate = 0;
    effect->startColor = effect->endColor = Red;
    // The burst was set after the component was added, so the object goes off and on to start with
    // it. At a rate of 0 nothing follows, and after one lifetime no particle is left.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_THAT(At(100, 100), Shows(Red));
    Testing::RunFor(effect->lifetime);
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(Drawing, TextIsInkedInsideItsAlignedCornerWithItsTagsAndOutline) {
    const auto text = Box(canvas, {0, 0, 200, 200})->AddComponent<Text>();
    text->SetText("田<color=red>田</color>");
    text->fontSize = 40;
    text->alignment = Alignment::BottomRight;
    text->color = Green;
    text->outlineWidth = 3;
    text->outlineColor = Blue;

    const Bitmap shot = CaptureScreen();
    // Finds the bounding box of the pixels that show a colour, with y turned upwards. With no
    // match min stays 200 and max 0, which gives a rectangle of negative size that fails the
    // checks below.
    const auto inkOf = [&](Color color) {
        Vec2 min(200), max(0);
        for (int i = 0; i < 200 * 200; ++i) {
            if (!testing::Value(shot.pixels[i], Shows(color))) continue;
            min = glm::min(min, Vec2(i % 200, 199 - i / 200));
            max = glm::max(max, Vec2(i % 200, 199 - i / 200));
        }
        return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    };
    // Two characters of 40 points end at x = 200: the first spans 120 to 160 and the second 160 to
    // 200, hence the centres 140 and 180.
    EXPECT_LT(distance(inkOf(Green).Center(), Vec2(140, 22)), 3);
    EXPECT_LT(distance(inkOf(Red).Center(), Vec2(180, 22)), 3);
    EXPECT_NEAR(inkOf(Blue).x, inkOf(Green).x - 3, 1);
    EXPECT_NEAR(inkOf(Blue).Max().y, inkOf(Green).Max().y + 3, 1);
}

TEST_F(Drawing, AHeldButtonLooksPressedWithoutChangingItsObject) {
    const auto button = Panel(canvas, {0, 0, 100, 100});
    button->AddComponent<Button>();
    Hold({{1, 1}});
    Testing::RunFor(0.2);
    // The held button is drawn smaller and darker, so its corner uncovers the background, while
    // its scale and the area that takes touches stay as they were.
    EXPECT_THAT(At(1, 1), Shows(Black));
    EXPECT_THAT(At(50, 50), Shows(White * 0.9f));
    EXPECT_EQ(button->Node().localScale, Vec3(1));
    EXPECT_EQ(EventSystem::ObjectAt({1, 1}), button);

    Touch(TouchPhase::Ended, {1, 1});
    Testing::RunFor(0.2);
    EXPECT_THAT(At(1, 1), Shows(White));
}

TEST_F(Drawing, AnIdleFrameAllocatesNothing) {
    Square(Red);
    const auto row = Panel(canvas, {0, 0, 200, 50});
    row->AddComponent<Button>();
    row->AddComponent<HorizontalLayoutGroup>()->controlWidth = true;
    row->AddComponent<ContentSizeFitter>()->fitWidth = true;
    Box(row, {0, 0, 50, 50})->AddComponent<Text>()->SetText("一段<color=red>相当长的</color>文字");
    DisplayList list;
    Painter painter;
    const std::function<void()> frame = [&] {
        list.Build(DisplayList::Purpose::Drawing);
        painter.Paint(list, 1);
    };
    // The first frames may allocate while buffers grow. The list, the painter and the function
    // object are made once and reused, so that the fourth frame can do without.
    for (int i = 0; i < 3; ++i) RunFrame(frame);

    const std::size_t before = Testing::AllocationCount();
    RunFrame(frame);
    EXPECT_EQ(Testing::AllocationCount(), before);
    // Keeps the test from passing on an empty frame: the text alone has 8 characters at 4 vertices
    // each.
    EXPECT_GT(painter.Vertices().size(), 8 * 4);
}

TEST(Texture, RefusesWhatIsNoPicture) {
    EXPECT_THROW(Texture::Decode(Bytes(40, 'x')), ContentError);
    EXPECT_THROW(Texture::Decode({}), ContentError);
}

// One row of pixels in a format of libpng's own writer, as another program would write it.
template <class Sample>
Bytes PngOf(png_uint_32 format, const std::vector<Sample>& row, const std::vector<std::uint8_t>& colours = {}) {
    png_image image{.version = PNG_IMAGE_VERSION, .width = 2, .height = 1, .format = format};
    image.colormap_entries = static_cast<png_uint_32>(colours.size() / 4);
    // Without a target libpng reports the size it needs, and the second call fills a buffer of
    // that size. The row must hold two pixels of the given format, and a palette takes four bytes
    // an entry.
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, row.data(), 0, colours.data());
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, row.data(), 0, colours.data()))
        << image.message;
    return png;
}

TEST(PictureFile, DecodesAPngOfEveryKindIntoRgbaPixels) {
    const std::vector<std::uint8_t> rgba{10, 20, 30, 255, 200, 0, 0, 128};
    // Samples are cut to their high byte: 0x14FF gives 20, not 21. Both alphas are full, since
    // libpng's linear format takes colours already multiplied by alpha.
    const std::vector<std::uint16_t> wide{0x0A01, 0x14FF, 0x1E80, 0xFFFF, 0xC800, 0, 0, 0xFFFF};
    const std::tuple<const char*, Bytes, std::vector<Pixel>> cases[] = {
        {"red, green and blue",
         PngOf(PNG_FORMAT_RGB, std::vector<std::uint8_t>{10, 20, 30, 200, 0, 0}),
         {{10, 20, 30, 255}, {200, 0, 0, 255}}},
        {"grey", PngOf(PNG_FORMAT_GRAY, std::vector<std::uint8_t>{7, 250}), {{7, 7, 7, 255}, {250, 250, 250, 255}}},
        {"grey and alpha",
         PngOf(PNG_FORMAT_GA, std::vector<std::uint8_t>{7, 0, 250, 99}),
         {{7, 7, 7, 0}, {250, 250, 250, 99}}},
        {"a palette with alpha",
         PngOf(PNG_FORMAT_RGBA_COLORMAP, std::vector<std::uint8_t>{1, 0}, rgba),
         {{200, 0, 0, 128}, {10, 20, 30, 255}}},
        {"sixteen bits", PngOf(PNG_FORMAT_LINEAR_RGB_ALPHA, wide), {{10, 20, 30, 255}, {200, 0, 0, 255}}},
    };
    for (const auto& [what, file, pixels] : cases) {
        SCOPED_TRACE(what);
        const auto texture = AssetAs<Texture>(PictureFile::Decode(file).at(0));
        EXPECT_EQ(texture->Size(), Vec2(2, 1));
        EXPECT_THAT(texture->Pixels().pixels, testing::ElementsAreArray(pixels));
    }
}

TEST(PictureFile, KnowsTheSizeAtOnceAndShowsADamagedPictureAsTransparent) {
    Testing::ExpectErrors({"The picture Torn is damaged"});
    Bitmap bitmap(3, 2, {10, 20, 30, 255});
    bitmap.At(2, 1) = {200, 0, 0, 128};
    const Bytes file = PictureFile::Encode(bitmap);
    const auto texture = AssetAs<Texture>(PictureFile::Decode(file).at(0));
    EXPECT_EQ(texture->Size(), Vec2(3, 2));
    EXPECT_EQ(texture->Pixels().pixels, bitmap.pixels);

    constexpr std::size_t HeaderEnd = 33;  // The signature and the header chunk.
    const std::string header(AsText(file).substr(0, HeaderEnd));
    std::string flipped(AsText(file));
    // A chunk begins with 4 bytes of length and 4 of type, so + 10 hits the third data byte of the
    // chunk after the header. The 12 bytes taken from the end below are the empty end chunk:
    // length, type and checksum.
    flipped[HeaderEnd + 10] ^= 1;
    const std::pair<const char*, std::string> cases[] = {
        {"the pixels cut short", std::string(AsText(file).substr(0, file.size() - 20))},
        {"a chunk cut short after its type", header + std::string("\0\0\0\x18tEXt", 8)},
        {"a bit of the pixels changed", flipped},
        {"no pixels", header + std::string(AsText(file).substr(file.size() - 12))},
    };
    for (const auto& [what, damaged] : cases) {
        SCOPED_TRACE(what);
        const auto torn = AssetAs<Texture>(PictureFile::Decode(AsBytes(damaged)).at(0));
        // Set after Decode() and still found in the error, because the damage is reported when
        // Pixels() is asked for.
        torn->name = "Torn";
        EXPECT_EQ(torn->Size(), Vec2(3, 2));
        EXPECT_EQ(torn->Pixels().pixels, Bitmap(3, 2).pixels);
        ASSERT_EQ(Testing::Errors().size(), 1u);
        EXPECT_THAT(Testing::Errors()[0], testing::HasSubstr("Torn"));
        Testing::ClearLog();
    }
}

TEST(Collider, FindsShapesThroughTheirTransformsNearestFirst) {
    const auto box = SceneObject::Create("Box")->AddComponent<BoxCollider>();
    box->size = {4, 1};
    box->Node().SetLocalEulerAngles({0, 0, 90});
    const auto circle = SceneObject::Create("Circle")->AddComponent<CircleCollider>();
    circle->offset = {1, 0};
    circle->Node().localScale = {2, 2, 1};
    const auto wedge = SceneObject::Create("Wedge")->AddComponent<PolygonCollider>();
    // The slanted side runs along x + 2y = 1, so (0.8, 0.5) lies within the bounds of the points
    // but outside the shape.
    wedge->points = {{-1, -1}, {3, -1}, {-1, 1}};
    wedge->Node().SetPosition({0, 0, -1});

    EXPECT_EQ(Collider::At({0, 1.9f}), box);
    EXPECT_EQ(Collider::At({2.9f, 0}), circle);
    EXPECT_FALSE(Collider::At({0.8f, 0.5f}));
    EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre(wedge, box));
    EXPECT_EQ(Collider::At({0, 0}), wedge);

    wedge->Owner().SetActive(false);
    box->Owner().layer = Collider::IgnoredLayer;
    // A scale of 0 cannot be inverted; the circle must then contain no point, not even its own
    // centre.
    circle->Node().localScale = Vec3(0);
    circle->offset = {0, 0};
    EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre());
}

// A query takes the point down to each parent once, for all of its children: children of different parents, found
// in any order, are each hit through their own.
TEST(Collider, FindsTheChildrenOfDifferentParentsThroughTheirOwn) {
    const auto wide = SceneObject::Create("Wide");
    wide->Node().localScale = {2, 1, 1};
    wide->Node().SetPosition({10, 0, 0});
    const auto turned = SceneObject::Create("Turned");
    turned->Node().SetLocalEulerAngles({0, 0, 90});
    turned->Node().SetPosition({0, 10, 0});
    const auto add = [](const Ref<SceneObject>& parent, Vec2 at) {
        const auto cell = SceneObject::Create("Cell", parent)->AddComponent<BoxCollider>();
        cell->size = {1, 3};
        cell->Node().SetLocalPosition({at, 0});
        return cell;
    };
    // Created in turn, so that a query goes from one parent to the other and back.
    const auto left = add(wide, {-1, 0});
    const auto up = add(turned, {1, 0});
    const auto root = add(nullptr, {-10, 0});
    const auto right = add(wide, {1, 0});

    EXPECT_EQ(Collider::At({8, 1.4f}), left);  // Twice as wide in the world, at 10 - 2.
    EXPECT_EQ(Collider::At({12.9f, 0}), right);
    EXPECT_FALSE(Collider::At({11, 1.6f}));
    EXPECT_EQ(Collider::At({1.4f, 11}), up);  // Turned: its long side lies along x.
    EXPECT_FALSE(Collider::At({0, 11.6f}));
    EXPECT_EQ(Collider::At({-10, -1.4f}), root);
    // Contains() asks one collider by itself, and AllAt() has to agree with it at each point,
    // including the last, which lies in none. No two of these boxes overlap, so the order of the
    // results plays no part.
    for (const Vec2 point : {Vec2(8, 1.4f), Vec2(12.9f, 0), Vec2(1.4f, 11), Vec2(-10, -1.4f), Vec2(11, 1.6f)}) {
        std::vector<Ref<Collider>> containing;
        for (const auto& collider : {left, up, root, right}) {
            if (collider->Contains(point)) containing.emplace_back(collider);
        }
        EXPECT_EQ(Collider::AllAt(point), containing);
    }
}

}  // namespace
