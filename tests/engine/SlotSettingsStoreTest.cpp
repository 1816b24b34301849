/*
 * Checks the settings store that keeps its whole document in one named text slot, here a map in
 * memory that counts writes and can be switched to refuse them. Tests open a store on the slots,
 * change it, and look at the raw texts as well as at what a second store reads back. Text that
 * cannot be parsed moves to a slot of its own; if that move fails, the store will not save. The
 * slots object is shared by the stores opened on it and outlives them.
 */
#include "engine/SlotSettingsStore.hpp"

#include "engine/Debug.hpp"
#include "engine/FileSettingsStore.hpp"
#include "engine/SettingsDocument.hpp"
#include "support/SceneHarness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Slots in memory that count their writes and can refuse them, as a full
// browser storage does.
class MemorySlots : public TextSlots {
public:
    std::optional<std::string> Read(std::string_view name) const override {
        const auto found = texts.find(std::string(name));
        return found == texts.end() ? std::nullopt : std::optional(found->second);
    }
    bool Write(std::string_view name, std::string_view text) override {
        // Counted before the refusal, so failed attempts show up too.
        ++writes;
        if (full) {
            // Leaves the old text in place, as the tests of a full storage rely on.
            return false;
        }
        texts[std::string(name)] = std::string(text);
        return true;
    }
    void Remove(std::string_view name) override { texts.erase(std::string(name)); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, text] : texts) {
            // The map keeps names sorted, so the list has a fixed order.
            names.push_back(name);
        }
        return names;
    }

    std::map<std::string, std::string> texts;
    int writes = 0;
    bool full = false;
};

class SlotSettingsStoreTest : public ::testing::Test {
protected:
    SceneHarness h; // frozen clock, captured log
    MemorySlots slots;
};

TEST_F(SlotSettingsStoreTest, SavesInOneWriteAndReadsItBack) {
    {
        SlotSettingsStore store(slots);
        store.SetString("TessivaneProgress", "AAEAAAD/////");
        store.SetString("music", "1");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        EXPECT_EQ(slots.writes, 0) << "nothing is written before Save";
        ASSERT_TRUE(store.Save());
        // One document holds all the values, so two keys still cost a single write.
        EXPECT_EQ(slots.writes, 1);
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    SlotSettingsStore again(slots);
    EXPECT_EQ(again.GetString("TessivaneProgress"), "AAEAAAD/////");
    EXPECT_EQ(again.GetString("music"), "1");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(h.ErrorCount(), 0U);
}

// The text is the file store's document: a desktop settings file pasted
// into the browser's storage is read the same, and the other way round.
TEST_F(SlotSettingsStoreTest, KeepsTheSameDocumentAsTheFileStore) {
    SlotSettingsStore store(slots);
    store.SetString("k", "v\n\"quoted\" \xC3\xA9");
    ASSERT_TRUE(store.Save());
    std::string damage;
    // Parsed straight from the slot with the shared parser, so the stored text itself is checked,
    // not a round trip through the same store.
    const auto values =
        SettingsDocument::Parse(slots.texts.at(SlotSettingsStore::kSlotName), damage);
    ASSERT_TRUE(values.has_value()) << damage;
    EXPECT_EQ(values->at("k"), "v\n\"quoted\" \xC3\xA9");
}

TEST_F(SlotSettingsStoreTest, UnreadableTextIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* text;
        const char* damage;
    };
    const Case cases[] = {
        {"{not json", "it is not valid JSON"},
        {R"({"format":"other","version":1,"values":{}})", "it is not a settings file of this game"},
        {R"({"format":"tessivane-settings","version":2,"values":{}})", "its version is not 1"},
        {R"({"format":"tessivane-settings","version":1,"values":[]})",
         "its field 'values' is not an object"},
        {R"({"format":"tessivane-settings","version":1,"values":{"a":1}})",
         "the value of 'a' is not a text"},
    };
    for (const Case& c : cases) {
        // Texts kept aside by the case before would otherwise break the check for a single slot
        // below.
        slots.texts.clear();
        slots.texts[SlotSettingsStore::kSlotName] = c.text;
        SlotSettingsStore store(slots);
        EXPECT_EQ(store.damage(), c.damage) << c.text;
        EXPECT_FALSE(store.HasKey("a")) << c.text;
        // A single name also shows that the text was moved: the original slot is gone until the
        // next save.
        ASSERT_THAT(slots.Names(), ElementsAre(StartsWith("tessivane-settings.unreadable-")))
            << c.text;
        EXPECT_EQ(slots.texts.at(store.keptAside()), c.text) << "kept as it was";
        EXPECT_TRUE(h.Logged(LogLevel::Warning, "cannot be read")) << c.text;
        store.SetString("fresh", "1");
        ASSERT_TRUE(store.Save()) << c.text;
        EXPECT_EQ(slots.texts.at(store.keptAside()), c.text) << "never overwritten";
    }
}

TEST_F(SlotSettingsStoreTest, TwoUnreadableTextsInOneSecondAreBothKept) {
    slots.texts[SlotSettingsStore::kSlotName] = "first";
    { const SlotSettingsStore store(slots); }
    slots.texts[SlotSettingsStore::kSlotName] = "second";
    const SlotSettingsStore store(slots);
    // Neither text is JSON and the clock stands still, so both want the same stamped name; the
    // second gets the ending -2. Closing the first store added no slot, as nothing had changed.
    ASSERT_EQ(slots.texts.size(), 2U);
    EXPECT_THAT(store.keptAside(), testing::EndsWith("-2"));
    EXPECT_EQ(slots.texts.at(store.keptAside()), "second");
}

TEST_F(SlotSettingsStoreTest, AFullStorageFailsLoudlyAndLosesNothing) {
    {
        SlotSettingsStore store(slots);
        store.SetString("k", "old");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = slots.texts.at(SlotSettingsStore::kSlotName);
    SlotSettingsStore store(slots);
    store.SetString("k", "new");
    slots.full = true;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_TRUE(h.Logged(LogLevel::Error, "settings not saved"));
    EXPECT_EQ(slots.texts.at(SlotSettingsStore::kSlotName), before);
    // The store kept "new" in memory, so freeing the storage is enough for the retry.
    slots.full = false;
    EXPECT_TRUE(store.Save()) << "a later save can still succeed";
    EXPECT_EQ(SlotSettingsStore(slots).GetString("k"), "new");
}

// An unreadable text that cannot be copied aside (the storage is full)
// must not be replaced by a save of the empty store.
TEST_F(SlotSettingsStoreTest, UnreadableTextThatCannotBeKeptAsideMakesTheStoreReadOnly) {
    slots.texts[SlotSettingsStore::kSlotName] = "damaged";
    // Set before the store opens, because the copy aside is tried while loading.
    slots.full = true;
    SlotSettingsStore store(slots);
    EXPECT_TRUE(h.Logged(LogLevel::Error, "nor copied aside"));
    // With room again, the refusal below can come only from the store itself, not from the slots.
    slots.full = false;
    store.SetString("k", "v");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(slots.texts.at(SlotSettingsStore::kSlotName), "damaged");
}

} // namespace
} // namespace tessivane::test
