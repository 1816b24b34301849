/*
 * Drives the UI components through their own methods and checks the state they keep and the
 * listeners they call. A test builds objects in its own SceneHarness, adds lambdas that count or
 * append to local variables, then calls setters directly and compares the results. Those lambdas
 * capture by reference, so the locals must outlive the calls that trigger them. The button tests
 * share a rig that has already run one frame; the others check right after the calls, with no
 * frame run.
 */
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"
#include "support/SceneHarness.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;

// A button on a panel, after one frame, counting its clicks.
struct ButtonRig {
    // Declared first because members are initialised in this order: the panel and button are
    // created through it.
    SceneHarness h;
    GameObject* panel = h.Create("Panel");
    Button* button = h.Create("Buy", panel)->AddComponent<Button>();
    int clicks = 0;

    ButtonRig() {
        // The lambda holds this rig's address, so a copied rig would still count into the
        // original. It also stays registered beside any listener a test adds.
        button->onClick.AddListener([this] { ++clicks; });
        h.RunFrame();
    }
};

TEST(ButtonTest, ClickRunsHandlersOnlyWhenThePlayerCouldPressIt) {
    struct Case {
        const char* state;
        std::function<void(ButtonRig&)> apply;
        bool pressed;
    };
    // Hiding the parent or blocking its group leaves the button's own flags untouched, so these
    // rows prove that Click looks up the tree. The "group allows" row changes alpha alone: a
    // half-transparent group still lets the press through.
    const std::vector<Case> cases = {
        {"plain", [](ButtonRig&) {}, true},
        {"not interactable", [](ButtonRig& r) { r.button->interactable = false; }, false},
        {"disabled", [](ButtonRig& r) { r.button->enabled = false; }, false},
        {"object hidden", [](ButtonRig& r) { r.button->gameObject()->SetActive(false); }, false},
        {"parent hidden", [](ButtonRig& r) { r.panel->SetActive(false); }, false},
        {"group blocks",
         [](ButtonRig& r) { r.panel->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"group allows", [](ButtonRig& r) { r.panel->AddComponent<CanvasGroup>()->alpha = 0.5f; },
         true},
        {"destroyed", [](ButtonRig& r) { r.h.scene().Destroy(r.button->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so one row's disabled or hidden state can't leak into the next.
        ButtonRig rig;
        c.apply(rig);
        EXPECT_EQ(rig.button->Click(), c.pressed) << c.state;
        EXPECT_EQ(rig.clicks, c.pressed ? 1 : 0) << c.state;
    }
}

TEST(ButtonTest, HandlersRunInOrderAndCanBeRemoved) {
    ButtonRig rig;
    Button* button = rig.button;
    std::vector<int> order;
    // The returned handle is what later removes this one listener and leaves the other in place.
    const auto first = button->onClick.AddListener([&] { order.push_back(1); });
    button->onClick.AddListener([&] { order.push_back(2); });
    button->Click();
    button->onClick.RemoveListener(first);
    button->Click();
    // The first click adds 1 and 2; the second, with the first listener gone, adds only 2.
    EXPECT_THAT(order, ElementsAre(1, 2, 2));
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Click()) << "pressed, with nothing to run";
    // Zero also means that the rig's own counter was removed.
    EXPECT_EQ(button->onClick.listenerCount(), 0U);
}

TEST(ButtonTest, HandlerAddedDuringAClickRunsFromTheNextClick) {
    ButtonRig rig;
    int late = 0;
    // The outer handler adds another listener on each click. The second click runs the one added
    // by the first and adds a second that has to wait, so late is 1 and not 2.
    rig.button->onClick.AddListener([&] { rig.button->onClick.AddListener([&] { ++late; }); });
    rig.button->Click();
    EXPECT_EQ(late, 0);
    rig.button->Click();
    EXPECT_EQ(late, 1);
}

TEST(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    SceneHarness h;
    GameObject* outer = h.Create("Outer");
    GameObject* inner = h.Create("Inner", outer);
    GameObject* leaf = h.Create("Leaf", inner);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
    // The leaf has no group of its own and gets 0.5 * 0.4 = 0.2. The outer object keeps 0.5, since
    // a group below it has no effect upwards.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*outer), 0.5f);
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    SceneHarness h;
    auto* image = h.Create("Bar")->AddComponent<Image>(Sprite{"bar", "▮"});
    // One value inside the range, one beyond each end, and the upper bound itself, which must be
    // kept as it is.
    for (const auto& [given, kept] : std::vector<std::pair<float, float>>{
             {0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}}) {
        image->SetFillAmount(given);
        EXPECT_FLOAT_EQ(image->fillAmount(), kept) << given;
    }
    EXPECT_EQ(image->sprite.name, "bar");
}

TEST(SliderTest, ValueIsClampedAndChangesAreReported) {
    SceneHarness h;
    auto* slider = h.Create("Volume")->AddComponent<Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    slider->SetValue(4.0f);
    slider->SetValue(4.0f); // no change, no report
    // Above the maximum, so 10 is stored, and listeners get that clamped value, not the 12 asked
    // for.
    slider->SetValue(12.0f);
    slider->SetValueWithoutNotify(1.0f);
    EXPECT_THAT(reported, ElementsAre(4.0f, 10.0f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // (1 - 0) / (10 - 0) = 0.1, which also shows that the silent set really moved the value.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.1f);
    slider->wholeNumbers = true;
    // Rounds to the nearest whole number; cutting off the fraction would give 2.
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST(ScrollbarTest, ValueAndSizeStayWithinRangeAndSnapToSteps) {
    SceneHarness h;
    auto* bar = h.Create("Scroll")->AddComponent<Scrollbar>();
    std::vector<float> reported;
    bar->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    bar->SetValue(1.7f);
    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
    bar->numberOfSteps = 5;
    bar->SetValue(0.3f);
    // A negative size becomes 0 and sends no value report, so the list still has two entries.
    bar->SetSize(-2.0f);
    EXPECT_THAT(reported, ElementsAre(1.0f, 0.25f));
    EXPECT_FLOAT_EQ(bar->size(), 0.0f);
}

TEST(InputFieldTest, LimitCountsCharactersNotBytesAndEventsFire) {
    SceneHarness h;
    auto* field = h.Create("Name")->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    field->SetText("Zoë's company");
    EXPECT_EQ(field->text(), "Zoë'") << "ë is one character of two bytes";
    // Equal to the text already kept, so no second change is reported.
    field->SetText("Zoë'");
    // Seven characters of three bytes each; the first four are kept, twelve bytes in all.
    field->SetText("日本語テキスト");
    field->EndEdit();
    EXPECT_THAT(changed, ElementsAre("Zoë'", "日本語テ"));
    EXPECT_THAT(ended, ElementsAre("日本語テ"));

    // Zero means no limit, not an empty field.
    field->characterLimit = 0;
    field->SetTextWithoutNotify("a long name without limit");
    EXPECT_EQ(field->text(), "a long name without limit");
    EXPECT_EQ(changed.size(), 2U);
}

TEST(AnimatorTest, TriggersRunTheirHandlersAndParametersAreKept) {
    SceneHarness h;
    auto* animator = h.Create("Panel")->AddComponent<Animator>();
    std::vector<std::string> ran;
    animator->OnTrigger("Open", [&](Animator& a) {
        ran.push_back("slide");
        EXPECT_EQ(&a, animator);
    });
    // A second handler for the same trigger joins the first, and they run in the order they were
    // added.
    animator->OnTrigger("Open", [&](Animator&) { ran.push_back("fade"); });
    animator->SetTrigger("Open");
    animator->SetTrigger("Close"); // no handler: recorded only
    EXPECT_THAT(ran, ElementsAre("slide", "fade"));
    EXPECT_THAT(animator->firedTriggers(), ElementsAre("Open", "Close"));
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    animator->ResetTrigger("Close");
    EXPECT_FALSE(animator->IsTriggerSet("Close"));

    // A parameter never set reads as 0, or as false for a bool.
    EXPECT_EQ(animator->GetInteger("stage"), 0);
    animator->SetInteger("stage", 3);
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    animator->SetBool("locked", true);
    EXPECT_TRUE(animator->GetBool("locked"));
    EXPECT_FALSE(animator->GetBool("other"));
}

TEST(AnimatorTest, TheRecordOfFiredTriggersKeepsTheLatestAndStaysBounded) {
    SceneHarness h;
    auto* animator = h.Create("Cloud")->AddComponent<Animator>();
    int handled = 0;
    animator->OnTrigger("Fly", [&](Animator&) { ++handled; });
    // Far more triggers than the record keeps, so it must drop old entries many times.
    const std::size_t fired = 10 * Animator::kFiredKept + 7;
    for (std::size_t i = 0; i < fired; ++i) {
        // Only the last trigger is "Land", which has no handler; hence fired - 1 handled.
        animator->SetTrigger(i + 1 == fired ? "Land" : "Fly");
    }
    EXPECT_EQ(handled, static_cast<int>(fired - 1)) << "every trigger still runs its handlers";
    const auto& record = animator->firedTriggers();
    // The size may vary between one and just under two times kFiredKept, so callers can't rely on
    // an exact length.
    EXPECT_GE(record.size(), Animator::kFiredKept);
    EXPECT_LT(record.size(), 2 * Animator::kFiredKept);
    EXPECT_EQ(record.back(), "Land");
}

} // namespace
} // namespace tessivane::test
