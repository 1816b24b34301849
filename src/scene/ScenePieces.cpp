/*
 * Builds the scene's reusable nodes by layering small helpers. Box sets name, place and size;
 * Shape adds an Image with a colour and a sprite; Panel, Card and Disc are Shape with different
 * sprites. Badge, CaptionButton, BuyButton and Input start from one of those and chain further
 * components or a Label child onto the returned node. No state is kept between calls.
 */
#include "scene/ScenePieces.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"

#include <algorithm>
#include <utility>

namespace tessivane::pieces {

namespace {

// Shapes the front end draws for a sprite without a glyph.
const Sprite kRounded{"rounded", {}};
const Sprite kCircle{"circle", {}};

SceneNode Shape(std::string name, float x, float y, float width, float height, Color color,
                const Sprite& shape) {
    // Colour and sprite are captured by value, since shape may refer to a temporary, such as the
    // Sprite{} that Panel passes, which is gone once Panel returns.
    return Box(std::move(name), x, y, width, height).With<Image>([color, shape](Image& image) {
        image.color = color;
        image.sprite = shape;
    });
}

} // namespace

SceneNode Box(std::string name, float x, float y, float width, float height) {
    SceneNode node(std::move(name));
    node.At(x, y).Size(width, height);
    return node;
}

SceneNode Label(std::string name, float x, float y, float width, float height, std::string text,
                TextStyle style) {
    return Box(std::move(name), x, y, width, height)
        .With<Text>([text = std::move(text), style](Text& label) {
            label.text = text;
            label.fontSize = style.size;
            label.color = style.color;
            label.alignment = style.align;
            label.bold = style.bold;
            label.bestFit = true;
            label.resizeTextMaxSize = style.size;
            // std::min keeps the lower limit from passing the upper one: a style of 40 may shrink
            // to 16, while a style of 12 gets 12 for both.
            label.resizeTextMinSize = std::min(style.size, 16);
        });
}

SceneNode Panel(std::string name, float x, float y, float width, float height, Color color) {
    return Shape(std::move(name), x, y, width, height, color, Sprite{});
}

SceneNode Card(std::string name, float x, float y, float width, float height, Color color) {
    return Shape(std::move(name), x, y, width, height, color, kRounded);
}

SceneNode Disc(std::string name, float x, float y, float size, Color color) {
    return Shape(std::move(name), x, y, size, size, color, kCircle);
}

SceneNode Badge(std::string name, float x, float y) {
    constexpr float kSize = 44.0f;
    constexpr Color kBadgeRed{0.9f, 0.15f, 0.15f, 1.0f};
    // Must be computed before name is moved into Disc below, after which its content is
    // unspecified.
    std::string mark = name + "Mark";
    return Disc(std::move(name), x, y, kSize, kBadgeRed)
        .Configure<Image>([](Image& image) { image.raycastTarget = false; })
        .Inactive()
        .Child(Label(std::move(mark), 0.0f, 0.0f, kSize, kSize, "!", Bold(32, palette::kWhite)));
}

SceneNode Icon(std::string name, float x, float y, float size, std::string glyph) {
    return Box(std::move(name), x, y, size, size)
        .With<Image>([glyph = std::move(glyph)](Image& image) {
            image.sprite = Sprite{glyph, glyph};
            image.raycastTarget = false;
        });
}

SceneNode Picture(std::string name, float x, float y, float width, float height) {
    return Box(std::move(name), x, y, width, height).With<Image>([](Image& image) {
        image.raycastTarget = false;
    });
}

// Takes name by reference because it is used twice, for the card and for the caption child. The
// caption is inset by 12 units at each side and by 8 at top and bottom, so a 460 by 110 button
// gets a 436 by 94 text.
SceneNode CaptionButton(const std::string& name, float x, float y, float width, float height,
                        std::string caption, Color color, int fontSize) {
    return Card(name, x, y, width, height, color)
        .With<Button>()
        .Child(Label(name + "Caption", 0.0f, 0.0f, width - 24.0f, height - 16.0f,
                     std::move(caption), Bold(fontSize, palette::kWhite)));
}

// The price label starts with empty text; code that holds the bound target has to fill it in.
SceneNode BuyButton(const std::string& name, float x, float y, std::string priceName, Color color,
                    const BindingTarget<Text>& price) {
    return Card(name, x, y, 250.0f, 120.0f, color)
        .With<Button>()
        .With<CanvasGroup>()
        .Child(
            Label(std::move(priceName), 0.0f, 0.0f, 226.0f, 100.0f, {}, Bold(40, palette::kWhite))
                .Bind<Text>(price));
}

SceneNode Input(std::string name, float x, float y, std::string placeholder) {
    return Card(std::move(name), x, y, 840.0f, 110.0f, palette::kCard)
        .With<InputField>([placeholder = std::move(placeholder)](InputField& field) {
            field.placeholder = placeholder;
            field.characterLimit = 24;
        });
}

} // namespace tessivane::pieces
