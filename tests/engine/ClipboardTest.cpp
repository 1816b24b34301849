/*
 * Checks how text gets in and out of the game through callbacks, both for the clipboard and for
 * sharing, saving and picking files. The front end plugs in hooks, and a request made through them
 * waits until Deliver hands over the text or a problem. At most one request waits at a time, and a
 * delivery uses it up. The hooks and waiting callbacks are static state, so every test starts and
 * ends with a reset.
 */
#include "engine/Clipboard.hpp"

#include "engine/TextSharing.hpp"
#include "support/EngineStatics.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

// The reset afterwards matters as much as the one before: hooks and callbacks capture local
// variables of a test body, and these are gone once it returns.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineStatics(); }
    void TearDown() override { ResetEngineStatics(); }
};

TEST_F(ClipboardTest, WithoutARequestHookAPasteIsAnsweredAtOnceFromTheClipboard) {
    Clipboard::SetText("QUJD");
    std::vector<PastedText> got;
    // No hook is set, so the callback has already run when RequestText returns and the result can
    // be checked on the next line.
    Clipboard::RequestText([&got](const PastedText& p) { got.push_back(p); });
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].text, "QUJD");
    EXPECT_TRUE(got[0].problem.empty());
}

// A browser reads later: the request waits for what the page delivers, a
// later request replaces one still waiting, and a delivery with nobody
// waiting (the menu went away) reaches nobody.
TEST_F(ClipboardTest, AReadLaterReachesTheLatestRequestOnlyAndOnce) {
    int asked = 0;
    Clipboard::SetRequestHook([&asked] { ++asked; });
    std::vector<std::string> first;
    std::vector<std::string> second;
    Clipboard::RequestText([&first](const PastedText& p) { first.push_back(p.text); });
    Clipboard::RequestText(
        [&second](const PastedText& p) { second.push_back(p.text + p.problem); });
    // The hook runs for each request, even when the new one replaces a request still waiting.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(first.empty());
    Clipboard::Deliver({"", "The clipboard holds no text."});
    // The first delivery used up the waiting request, even though it carried only a problem. This
    // second one finds nobody.
    Clipboard::Deliver({"late", ""});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"The clipboard holds no text."});

    Clipboard::RequestText([&first](const PastedText& p) { first.push_back(p.text); });
    Clipboard::ForgetWaiting();
    Clipboard::Deliver({"gone", ""});
    EXPECT_TRUE(first.empty());
}

TEST_F(ClipboardTest, ACopyThatFailsLaterIsReportedToItsOwnCopyOnce) {
    std::vector<std::string> written;
    Clipboard::SetHooks([&written](const std::string& t) { written.push_back(t); }, nullptr);
    std::vector<std::string> failures;
    Clipboard::SetText("one",
                       [&failures](const std::string& p) { failures.push_back("one: " + p); });
    Clipboard::SetText("two",
                       [&failures](const std::string& p) { failures.push_back("two: " + p); });
    // Both texts were written, but only the latest copy still has a failure callback. The first
    // report uses it up, so the second reaches nobody.
    Clipboard::CopyFailed("refused");
    Clipboard::CopyFailed("again");
    EXPECT_EQ(written, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(failures, std::vector<std::string>{"two: refused"});
}

TEST_F(ClipboardTest, SharingDoesNothingWhereTheFrontEndHasNoWayAndDeliversAPickedFile) {
    EXPECT_FALSE(TextSharing::CanShare() || TextSharing::CanSave() || TextSharing::CanPick());
    std::vector<std::string> picked;
    // With no hook to open a picker, Pick must not leave its callback waiting, or the delivery on
    // the next line would reach it.
    TextSharing::Pick([&picked](const PastedText& p) { picked.push_back(p.text); });
    TextSharing::Deliver({"unasked", ""});
    EXPECT_TRUE(picked.empty());

    std::vector<std::string> saved;
    int pickers = 0;
    TextSharing::SetHooks({nullptr,
                           [&saved](const std::string& name, const std::string& text) {
                               saved.push_back(name + "=" + text);
                           },
                           [&pickers] { ++pickers; }});
    // A null entry turns off that one ability: Share does nothing, while Save and Pick still go
    // through their own hooks.
    EXPECT_FALSE(TextSharing::CanShare());
    TextSharing::Share("title", "text");
    TextSharing::Save("save.txt", "QUJD");
    TextSharing::Pick([&picked](const PastedText& p) { picked.push_back(p.text + p.problem); });
    TextSharing::Deliver({"", "too big"});
    EXPECT_EQ(saved, std::vector<std::string>{"save.txt=QUJD"});
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(picked, std::vector<std::string>{"too big"});
}

} // namespace
} // namespace tessivane::test
