// The display's data files: the shipped files load and meet what the game
// plays and shows; a bad value is refused with its field and value named.

#include "ui/PictureTable.hpp"
#include "ui/SoundList.hpp"
#include "ui/UiDataError.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace tessivane {
namespace {

using nlohmann::json;

// Returns the raw document instead of the loaded type, so that a test can damage single values
// before the loader sees them. A file that can't be opened gives empty text, which parse() refuses
// by throwing.
json ShippedJson(const char* name) {
    std::ifstream in(std::string(TESSIVANE_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(SoundListFile, ShippedListHoldsWhatTheGamePlays) {
    const SoundList list = SoundList::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/sounds.json");
    // Fatal, because the lines below index entry 6 directly.
    ASSERT_GE(list.entries.size(), SoundList::MinimumCount);
    EXPECT_TRUE(list.entries[6].loop); // the background music
    const std::vector<Sound> sounds = list.MakeSounds();
    // MakeSounds() must give one sound for each entry in the same order. The loop relies on this
    // when it compares both lists at the same index.
    ASSERT_EQ(sounds.size(), list.entries.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_GT(sounds[i].clip.length, 0.0f) << i;
        EXPECT_EQ(sounds[i].clip.name, list.entries[i].clip);
    }
    // Counts instead of searching, so that a name used twice fails as well as a missing one.
    const auto named = [&](const char* name) {
        return std::count_if(sounds.begin(), sounds.end(),
                             [&](const Sound& s) { return s.name == name; });
    };
    EXPECT_EQ(named("DroneSound"), 1);
    EXPECT_EQ(named("GoldenDroneSound"), 1);
    const ClipDescription& music = list.clips.at(list.entries[6].clip);
    // The length of a finished sound has to agree with the length worked out from its clip's
    // description.
    EXPECT_FLOAT_EQ(sounds[6].clip.length, music.Length());
}

// One way to damage a good file and the refusal it must bring. The field is compared as a whole
// with the error's ParamName(), while the shown part need only occur somewhere in the message.
struct BadFile {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
    const char* shown; // part of the message: the refused value
};

// Damages a copy of the good document, so the caller can use the same one for all its cases. The
// load function must pass "test.json" as the source name, because the message is searched for it.
void ExpectRefused(const json& good, const BadFile& bad,
                   const std::function<void(const std::string&)>& load) {
    json document = good;
    bad.spoil(document);
    try {
        load(document.dump());
        ADD_FAILURE() << bad.what << ": accepted";
    } catch (const UiDataError& error) {
        EXPECT_EQ(error.ParamName(), bad.field) << bad.what;
        EXPECT_NE(std::string(error.what()).find(bad.shown), std::string::npos)
            << bad.what << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find("test.json"), std::string::npos) << bad.what;
    }
}

TEST(SoundListFile, BadValuesNameTheirFieldAndValue) {
    const json good = ShippedJson("sounds.json");
    // A refused value is expected as it stands in JSON, so text keeps its quotes, and an absent
    // field is shown as "missing". In the notes cases index 0 of a pair is the pitch and index 1
    // the length. The short list case erases the entry at index 22, which makes the list too short
    // only while the shipped one has no entries to spare.
    const BadFile cases[] = {
        {"short list", [](json& d) { d["sounds"].erase(22); }, "sounds", "22"},
        {"volume above 1", [](json& d) { d["sounds"][4]["volume"] = 1.5; }, "sounds[4].volume",
         "1.5"},
        {"pitch below 0.1", [](json& d) { d["sounds"][2]["pitch"] = 0.05; }, "sounds[2].pitch",
         "0.05"},
        {"loop as text", [](json& d) { d["sounds"][0]["loop"] = "yes"; }, "sounds[0].loop",
         "\"yes\""},
        {"empty name", [](json& d) { d["sounds"][1]["name"] = ""; }, "sounds[1].name", "\"\""},
        {"missing name", [](json& d) { d["sounds"][1].erase("name"); }, "sounds[1].name",
         "missing"},
        {"unknown clip", [](json& d) { d["sounds"][3]["clip"] = "boom"; }, "sounds[3].clip",
         "\"boom\""},
        {"misspelt field", [](json& d) { d["sounds"][5]["volumen"] = 1; }, "sounds[5].volumen",
         "1"},
        {"no drone sound",
         [](json& d) {
             // Renames the entry instead of erasing it, so the list keeps its length and only the
             // required name is gone. No single entry is at fault, so the error names the whole
             // list.
             for (json& entry : d["sounds"]) {
                 if (entry["name"] == "DroneSound") {
                     entry["name"] = "Hum";
                 }
             }
         },
         "sounds", "DroneSound"},
        {"unknown wave", [](json& d) { d["clips"]["tap"]["wave"] = "organ"; }, "clips.tap.wave",
         "\"organ\""},
        {"gain above 1", [](json& d) { d["clips"]["tap"]["gain"] = 2; }, "clips.tap.gain", "2"},
        {"no notes", [](json& d) { d["clips"]["tap"]["notes"] = json::array(); }, "clips.tap.notes",
         "[]"},
        {"note of zero length", [](json& d) { d["clips"]["tap"]["notes"][0][1] = 0; },
         "clips.tap.notes[0][1]", "0"},
        {"inaudible pitch", [](json& d) { d["clips"]["tap"]["notes"][0][0] = 50000; },
         "clips.tap.notes[0][0]", "50000"},
        {"note not a pair", [](json& d) { d["clips"]["tap"]["notes"][0] = 440; },
         "clips.tap.notes[0]", "440"},
    };
    for (const BadFile& bad : cases) {
        ExpectRefused(good, bad, [](const std::string& text) {
            (void)SoundList::LoadText(text, "test.json");
        });
    }
}

TEST(SoundListFile, UnreadableFilesAreRefused) {
    // The text breaks off in the middle of an object. Both the syntax error and the unopened file
    // must arrive as UiDataError, so a caller needs to catch just that type.
    EXPECT_THROW((void)SoundList::LoadText("{\"clips\": ", "test.json"), UiDataError);
    EXPECT_THROW((void)SoundList::LoadFile("/nonexistent/sounds.json"), UiDataError);
}

TEST(PictureTableFile, ShippedTablesHaveEveryPicture) {
    const PictureTable table =
        PictureTable::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/pictures.json");
    EXPECT_FALSE(table.avatars.empty());
    // Fatal, because products[6] is read below. The products may outnumber what is needed, whereas
    // the floors must match their count exactly.
    ASSERT_GT(table.products.size(), PictureTable::NoRunProduct);
    EXPECT_EQ(table.floors.size(), PictureTable::FloorCount);
    EXPECT_EQ(table.products[6].glyph, "\u2754"); // the question mark of a run not made yet
    EXPECT_EQ(table.products[6].name, table.products[6].glyph);
}

TEST(PictureTableFile, BadPicturesNameTheirFieldAndValue) {
    const json good = ShippedJson("pictures.json");
    // The floors are refused on both sides of their count, with "at least 6" for five and "exactly
    // 6" for seven. The seventh floor is a proper glyph, so only the number of floors can be the
    // reason.
    const BadFile cases[] = {
        {"no run yet picture missing", [](json& d) { d["products"].erase(6); }, "products",
         "at least 7"},
        {"five floors", [](json& d) { d["floors"].erase(5); }, "floors", "at least 6"},
        {"seven floors", [](json& d) { d["floors"].push_back("\u2b50"); }, "floors", "exactly 6"},
        {"a word instead of a glyph", [](json& d) { d["avatars"][1] = "smile"; }, "avatars[1]",
         "\"smile\""},
        {"empty picture", [](json& d) { d["floors"][2] = ""; }, "floors[2]", "\"\""},
        {"a number", [](json& d) { d["products"][0] = 3; }, "products[0]", "3"},
        {"missing table", [](json& d) { d.erase("avatars"); }, "avatars", "missing"},
        {"unknown table", [](json& d) { d["drones"] = json::array(); }, "drones", "[]"},
    };
    for (const BadFile& bad : cases) {
        ExpectRefused(good, bad, [](const std::string& text) {
            (void)PictureTable::LoadText(text, "test.json");
        });
    }
    // Not well-formed UTF-8 is refused before it reaches the font.
    json broken = good;
    // The JSON library refuses to dump a string that isn't valid UTF-8, so a plain marker goes in
    // first and is swapped for the bad bytes in the finished text.
    broken["avatars"][0] = "ok";
    std::string text = broken.dump();
    // Replaces the marker's four characters, quotes included. The new bytes begin a four-byte
    // UTF-8 sequence but stop after three, with the closing quote where the last byte belongs.
    text.replace(text.find("\"ok\""), 4, "\"\xF0\x9F\x98\"");
    EXPECT_THROW((void)PictureTable::LoadText(text, "test.json"), UiDataError);
}

} // namespace
} // namespace tessivane
