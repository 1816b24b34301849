/*
 * Feeds play scripts held in strings to the parser and checks the commands, the refusals and the
 * written-back lines. Well-formed text becomes a list of commands, each with a kind, a line number
 * and whichever of name, text and number its kind uses. A malformed line instead raises an error
 * whose message starts with the line's number. The last test closes the loop: it parses a script,
 * turns each command into a line and parses that line again, so the parser and the writer have to
 * change together.
 */
#include "frontend/PlayScript.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace tessivane {
namespace {

// Parse reads from a stream, so the text is wrapped in one first. A PlayScript::Error passes
// straight through to the caller, which the refusal test relies on.
PlayScript ParseText(const std::string& text) {
    std::istringstream in(text);
    return PlayScript::Parse(in);
}

TEST(PlayScriptTest, ReadsEveryCommandWithItsArguments) {
    const PlayScript script = ParseText("# a comment\n"
                                        "tap\n"
                                        "tap 5\n"
                                        "\n"
                                        "click UpgradeButton\n"
                                        "type PlayerNameField Ada  Lovelace \n"
                                        "frames 10\n"
                                        "wait 2.5\n"
                                        "away 3600\n"
                                        "screenshot out dir/shot.png\n"
                                        "state s.json\n"
                                        "quit\n"
                                        "scroll ShopScrollBar 0.25\n"
                                        "clipboard copied save.txt\n"
                                        "setclipboard paste.txt\n"
                                        "press ResetButton\n");
    using Kind = PlayScript::Kind;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 14U);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    // A tap without a count means one tap.
    EXPECT_EQ(c[0].number, 1);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].number, 5);
    EXPECT_EQ(c[2].kind, Kind::Click);
    EXPECT_EQ(c[2].name, "UpgradeButton");
    EXPECT_EQ(c[3].kind, Kind::Type);
    EXPECT_EQ(c[3].name, "PlayerNameField");
    // The text keeps the two spaces between its words but loses the one at the end of the line.
    EXPECT_EQ(c[3].text, "Ada  Lovelace");
    EXPECT_EQ(c[4].kind, Kind::Frames);
    EXPECT_EQ(c[5].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[5].number, 2.5);
    EXPECT_EQ(c[6].kind, Kind::Away);
    // A file name takes the rest of the line, so it may contain spaces without quotes.
    EXPECT_EQ(c[7].name, "out dir/shot.png");
    EXPECT_EQ(c[8].kind, Kind::State);
    EXPECT_EQ(c[9].kind, Kind::Quit);
    EXPECT_EQ(c[9].line, 12);
    EXPECT_EQ(c[10].kind, Kind::Scroll);
    EXPECT_EQ(c[10].name, "ShopScrollBar");
    EXPECT_DOUBLE_EQ(c[10].number, 0.25);
    EXPECT_EQ(c[11].kind, Kind::Clipboard);
    EXPECT_EQ(c[11].name, "copied save.txt");
    EXPECT_EQ(c[12].kind, Kind::SetClipboard);
    EXPECT_EQ(c[12].name, "paste.txt");
    EXPECT_EQ(c[13].kind, Kind::Press);
    EXPECT_EQ(c[13].name, "ResetButton");
}

TEST(PlayScriptTest, RefusesBadLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"tapp", "script line 1: unknown command 'tapp'"},
        {"frames 1\nframes", "script line 2: 'frames' needs a count"},
        {"frames 1.5", "script line 1: the count must be a whole number"},
        {"wait -1", "script line 1: the time must be a number"},
        {"wait soon", "script line 1: the time must be a number"},
        {"tap 3 4", "script line 1: too many words"},
        {"click", "script line 1: 'click' needs an object name"},
        {"press", "script line 1: 'press' needs an object name"},
        {"\n\nquit now", "script line 3: too many words"},
        {"screenshot", "script line 1: 'screenshot' needs a file name"},
        {"setclipboard", "script line 1: 'setclipboard' needs a file name"},
        {"scroll", "script line 1: 'scroll' needs a scroll bar's name"},
        {"scroll Bar", "script line 1: 'scroll' needs a scroll bar's name and one value"},
        {"scroll Bar 1.5", "script line 1: the value must be from 0 to 1"},
        {"scroll Bar 0.5 0.6", "script line 1: 'scroll' needs a scroll bar's name and one value"},
        {"scroll Bar -0.5", "script line 1: the value must be a number"},
        // Counts and times out of range.
        {"tap 3000000000", "script line 1: the count must be at most 100000, not '3000000000'"},
        {"tap 99999999999999999999", "script line 1: the count must be at most 100000"},
        {"\nwait 1e30", "script line 2: the time must be at most 100000, not '1e30'"},
        {"frames 1e19", "script line 1: the count must be at most 10000000"},
        {"away 1e30", "script line 1: the time must be at most 315360000"},
        {"away 1e400", "script line 1: the time must be at most 315360000"},
        {"wait inf", "script line 1: the time must be at most 100000"},
        {"wait nan", "script line 1: the time must be a number"},
        {"fps", "script line 1: 'fps' needs a number of frames a second"},
        {"fps 0", "script line 1: the frame rate must be from 1 to 60, not '0'"},
        {"fps 61", "script line 1: the frame rate must be at most 60, not '61'"},
        {"fps 7.5", "script line 1: the frame rate must be a whole number"},
    };
    for (const auto& c : cases) {
        try {
            // A refusal leaves the try block here, so the next line runs only when the parser has
            // accepted a script it should refuse.
            ParseText(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PlayScript::Error& error) {
            // With a start position of 0, rfind can match only at the very beginning, which makes
            // this a starts-with check. Text found later in the message gives npos, not 0.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0U)
                << c.text << " gave: " << error.what();
        }
    }
}

// A command written back as a line reads back as the same command: the
// simulator writes its inputs this way for a play run to repeat.
TEST(PlayScriptTest, ACommandsLineReadsBackAsTheSameCommand) {
    // The arguments are picked to strain the writer: a text with a double space and a final digit,
    // a file name with a space, and 0.1, which has no exact binary form and so needs enough digits
    // to come back unchanged.
    const PlayScript script = ParseText("tap 12\n"
                                        "click LevelBuyButton\n"
                                        "press MenuCloseButton\n"
                                        "type ResetProductNameInput Widget  2\n"
                                        "scroll FranchiseScrollBar 0.125\n"
                                        "frames 9999\n"
                                        "wait 0.1\n"
                                        "away 28800.5\n"
                                        "fps 10\n"
                                        "screenshot out dir/shot.png\n"
                                        "state s.json\n"
                                        "quit\n");
    ASSERT_EQ(script.commands().size(), 12U);
    for (const PlayScript::Command& command : script.commands()) {
        const PlayScript again = ParseText(command.Line());
        ASSERT_EQ(again.commands().size(), 1U) << command.Line();
        const PlayScript::Command& read = again.commands().front();
        EXPECT_EQ(read.kind, command.kind) << command.Line();
        EXPECT_EQ(read.name, command.name) << command.Line();
        EXPECT_EQ(read.text, command.text) << command.Line();
        // The comparison is exact on purpose. A number rounded when written would make a repeated
        // run drift from the recorded one.
        EXPECT_EQ(read.number, command.number) << command.Line();
    }
}

} // namespace
} // namespace tessivane
