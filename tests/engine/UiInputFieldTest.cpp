/*
 * Feeds text, keys and taps to a live InputField and checks what comes out: its text, caret,
 * focus, events and drawing. Input is queued first and takes effect in the frame that follows, so
 * the fixture's helpers pair the two. The fixture builds a field with a label and a placeholder as
 * children and leaves it unfocused, so typing reaches it only after a tap on it. Its two vectors
 * collect the change and end-of-edit events in order over a whole test, which lets one comparison
 * check a long sequence of edits.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

class UiInputFieldTest : public UiTest {
  protected:
    UiInputFieldTest() {
        field = &MakeControl<InputField>("SaveNameInputField", {100, 100}, {300, 40});
        // Placed relative to the field's lower left, so the label spans x 110 to 390 and y 105 to
        // 135 on screen. The caret and clipping tests below rely on these edges.
        text = &MakeRect("Text", {10, 5}, {280, 30}, &field->transform()).gameObject().AddComponent<Text>();
        text->font = TestFont();
        text->fontSize = 16;
        placeholder = &MakeRect("Placeholder", {10, 5}, {280, 30}, &field->transform())
                           .gameObject()
                           .AddComponent<Text>();
        placeholder->font = TestFont();
        placeholder->text = "Name";
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    void Type(const std::string& s) {
        Input::FeedText(s);
        Frame();
    }
    // Press and release get a frame each, so a repeated Key("left") arrives as a new press every
    // time.
    void Key(const std::string& name) {
        Input::FeedKey(name, true);
        Frame();
        Input::FeedKey(name, false);
        Frame();
    }
    // The middle of the field. It is 140 pixels into the label, past the end of the short texts
    // used here, so focusing again puts the caret after the last character.
    void Focus() { Tap({250, 120}); }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values, ended;
};

TEST_F(UiInputFieldTest, ClickingFocusesAndSelectsTheField) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject());
    Type("Borg");
    EXPECT_EQ(field->text(), "Borg");
    EXPECT_EQ(text->text, "Borg") << "the label shows the text";
}

TEST_F(UiInputFieldTest, TypingAndEditingKeysWorkAtTheCaret) {
    Focus();
    Type("Sma");
    Type("land");
    EXPECT_EQ(field->text(), "Smaland");
    Key("left");
    Key("left");
    Key("left");
    Key("left");  // caret after "Sma"
    // Takes the "a" before the caret, leaving "Sm|land"; the å then goes in at position 2 and
    // moves the caret to 3.
    Key("backspace");
    Type("å");
    EXPECT_EQ(field->text(), "Småland");
    // Counted in characters: "Små" is three characters but four bytes in UTF-8.
    EXPECT_EQ(field->caretPosition(), 3);
    Key("delete");
    EXPECT_EQ(field->text(), "Småand");
    // The caret stood at 3, before the "a" of "Småand". One step right puts it at 4, so the two
    // backspaces take "a" and then "å".
    Key("right");
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(field->text(), "Smnd") << "backspace removes whole characters, å included";
    Key("home");
    Key("backspace");
    EXPECT_EQ(field->text(), "Smnd") << "nothing before the start";
    Key("end");
    Key("delete");
    EXPECT_EQ(field->text(), "Smnd") << "nothing after the end";
    // One entry for each change. The backspace at the start and the delete at the end changed
    // nothing and so add none.
    EXPECT_EQ(values,
              (std::vector<std::string>{"Sma", "Smaland", "Smland", "Småland", "Småand", "Smånd", "Smnd"}));
}

TEST_F(UiInputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 5;
    Focus();
    Type("Ärlig");
    EXPECT_EQ(field->text(), "Ärlig");
    Type("a");
    EXPECT_EQ(field->text(), "Ärlig") << "the sixth character is refused";
    Key("backspace");
    // "Ärli" leaves room for one character, so the first ö goes in and the second is dropped;
    // input that is too long is cut, not refused whole.
    Type("öö");
    EXPECT_EQ(field->text(), "Ärliö");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde") << "text set by code is cut too";
}

TEST_F(UiInputFieldTest, ChangesAndTheEndOfAnEditAreReported) {
    Focus();
    Type("ab");
    Key("backspace");
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "a"}));
    EXPECT_TRUE(ended.empty());
    Key("return");
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    EXPECT_FALSE(field->isFocused());
    Type("zzz");
    EXPECT_EQ(field->text(), "a");

    // Pressing somewhere else ends the edit and clears the selection.
    Focus();
    Type("b");
    Tap({700, 500});
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // Escape puts back the text the edit started with.
    Focus();
    Type("cd");
    Key("escape");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(ended.back(), "ab");
}

TEST_F(UiInputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    Frame();
    EXPECT_TRUE(placeholder->enabled);
    field->SetText("Castle");
    Frame();
    EXPECT_FALSE(placeholder->enabled);
    EXPECT_EQ(values, std::vector<std::string>{"Castle"});
    // Updates the text and the placeholder but raises no change event, so the count below stays at
    // one.
    field->SetTextWithoutNotify("");
    Frame();
    EXPECT_TRUE(placeholder->enabled);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(UiInputFieldTest, NumberFieldsTakeOnlyNumbers) {
    field->contentType = InputField::ContentType::IntegerNumber;
    Focus();
    // Filtered character by character: the leading minus and the digits stay, while the letter,
    // the point and the later minus are dropped.
    Type("-1a2.5-");
    EXPECT_EQ(field->text(), "-125");
    // Clearing by code leaves the field focused, so the next Type needs no new tap.
    field->SetText("");
    field->contentType = InputField::ContentType::DecimalNumber;
    Type("3.1.4");
    EXPECT_EQ(field->text(), "3.14");
}

TEST_F(UiInputFieldTest, TheCaretBlinksWhileFocusedAndIsDrawn) {
    Focus();
    Type("Hi");
    ASSERT_TRUE(text->editView.caretByte.has_value()) << "visible right after typing";
    EXPECT_EQ(*text->editView.caretByte, 2u);
    const size_t withCaret = Draw().quads.size();
    Frame(0.4f);  // 0.85 blinks per second: off after about 0.59 s
    // 0.7 s since typing, past the half period of 0.5 / 0.85 = 0.59 s.
    Frame(0.3f);
    EXPECT_FALSE(text->editView.caretByte.has_value());
    EXPECT_EQ(Draw().quads.size(), withCaret - 1);
    // 1.2 s in all, past the full period of 1 / 0.85 = 1.18 s, so the caret is back on.
    Frame(0.5f);
    EXPECT_TRUE(text->editView.caretByte.has_value());
    Key("return");
    Frame(0.3f);
    EXPECT_FALSE(text->editView.caretByte.has_value()) << "no caret without focus";
}

TEST_F(UiInputFieldTest, PressingInTheTextPutsTheCaretThere) {
    Focus();
    Type("abcdef");
    // The text starts at x = 110; each character of the 16-pixel font is 8 pixels wide.
    Tap({110 + 8 * 2 + 1, 120});
    // The tap is 17 pixels into the text, one past the gap between "b" and "c" at 16.
    EXPECT_EQ(field->caretPosition(), 2);
    Type("X");
    EXPECT_EQ(field->text(), "abXcdef");
}

TEST_F(UiInputFieldTest, LongTextScrollsToKeepTheCaretInside) {
    Focus();
    // At 8 pixels each, 60 characters take 480 pixels, against 280 in the label.
    Type(std::string(60, 'w'));  // far wider than the field
    EXPECT_GT(text->editView.scroll, 0.0f);
    const DrawList list = Draw();
    for (const Quad& q : list.quads) {
        // Only quads that use the font's page are glyphs; the others need not be clipped to the
        // label.
        if (q.texture != text->font->page(0)) continue;
        ASSERT_TRUE(q.clip);
        EXPECT_GE(q.clip->min.x, 110.0f);
        EXPECT_LE(q.clip->max.x, 390.0f);
    }
    Key("home");
    EXPECT_EQ(text->editView.scroll, 0.0f);
}

TEST_F(UiInputFieldTest, ADisabledFieldTakesNoFocus) {
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace engine::ui::test
