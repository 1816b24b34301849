/*
 * Turns the JSON sound list into checked entries and then into sounds ready to be given their
 * sources. LoadText reads the clips before the entries, because an entry's clip name is looked up
 * among them, and checks the required names last. The helpers receive the path of the value they
 * read, such as "sounds[3].volume", so that a fault names its exact place. MakeSounds builds on
 * these checks and does not repeat them.
 */
#include "ui/SoundList.hpp"

#include "ui/UiDataError.hpp"
#include "ui/UiDataReader.hpp"

namespace tessivane {

namespace {

using nlohmann::json;

ClipDescription::Note ReadNote(const UiDataReader& reader, const json& value,
                               const std::string& path) {
    // The shape is settled first because both elements are read by index below.
    if (!value.is_array() || value.size() != 2) {
        reader.Fail(path, value, "a pair [hz, seconds]");
    }
    ClipDescription::Note note;
    note.hz = reader.Number(value[0], path + "[0]", 0.0f, ClipDescription::MaximumHz);
    note.seconds = reader.Number(value[1], path + "[1]", 0.0f, ClipDescription::MaximumNoteSeconds);
    // The range above starts at 0, so a duration of exactly 0 needs its own test. A frequency of 0
    // is accepted.
    if (note.seconds <= 0.0f) {
        reader.Fail(path + "[1]", value[1], "a duration above 0 seconds");
    }
    return note;
}

ClipDescription ReadClip(const UiDataReader& reader, const json& value, const std::string& path) {
    reader.RequireObject(value, path);
    reader.OnlyKnownMembers(value, path, {"wave", "gain", "attack", "release", "notes"});
    ClipDescription clip;
    const json& wave = reader.Member(value, path, "wave");
    // An unknown name gives an empty optional, which has to be tested before it is dereferenced
    // below.
    const std::optional<ClipDescription::Wave> kind =
        ClipDescription::WaveNamed(reader.String(wave, path + ".wave"));
    if (!kind.has_value()) {
        reader.Fail(path + ".wave", wave, "one of sine, square, triangle, sawtooth, noise");
    }
    clip.wave = *kind;
    clip.gain = reader.Number(reader.Member(value, path, "gain"), path + ".gain", 0.0f, 1.0f);
    clip.attack = reader.Number(reader.Member(value, path, "attack"), path + ".attack", 0.0f,
                                ClipDescription::MaximumEnvelopeSeconds);
    clip.release = reader.Number(reader.Member(value, path, "release"), path + ".release", 0.0f,
                                 ClipDescription::MaximumEnvelopeSeconds);
    const json& notes = reader.Member(value, path, "notes");
    reader.RequireArray(notes, path + ".notes");
    if (notes.empty()) {
        reader.Fail(path + ".notes", notes, "at least one note");
    }
    // Notes are appended in document order; the empty case was rejected above, so a returned clip
    // has at least one.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        clip.notes.push_back(
            ReadNote(reader, notes[i], path + ".notes[" + std::to_string(i) + "]"));
    }
    return clip;
}

// The list passed in is still being built: its clips must be complete by now, while its entries
// may be partial.
SoundList::Entry ReadEntry(const UiDataReader& reader, const json& value, const std::string& path,
                           const SoundList& list) {
    reader.RequireObject(value, path);
    reader.OnlyKnownMembers(value, path, {"name", "clip", "loop", "volume", "pitch"});
    SoundList::Entry entry;
    entry.name = reader.String(reader.Member(value, path, "name"), path + ".name");
    if (entry.name.empty()) {
        reader.Fail(path + ".name", value["name"], "a non-empty name");
    }
    const json& clip = reader.Member(value, path, "clip");
    entry.clip = reader.String(clip, path + ".clip");
    // MakeSounds later dereferences its lookup of this name, so a misspelled clip has to stop the
    // load here.
    if (!list.clips.contains(entry.clip)) {
        reader.Fail(path + ".clip", clip, "the name of a clip in \"clips\"");
    }
    entry.loop = reader.Bool(reader.Member(value, path, "loop"), path + ".loop");
    entry.volume =
        reader.Number(reader.Member(value, path, "volume"), path + ".volume", 0.0f, 1.0f);
    // The lower bound is 0.1, so a pitch of 0 is rejected although a volume of 0 is allowed.
    entry.pitch = reader.Number(reader.Member(value, path, "pitch"), path + ".pitch", 0.1f, 3.0f);
    return entry;
}

} // namespace

SoundList SoundList::LoadFile(const std::filesystem::path& path) {
    return LoadText(UiDataReader::ReadText(path), path.string());
}

SoundList SoundList::LoadText(std::string_view text, const std::string& source) {
    const UiDataReader reader(source);
    const json document = reader.Parse(text);
    reader.RequireObject(document, "");
    reader.OnlyKnownMembers(document, "", {"clips", "sounds"});

    SoundList list;
    const json& clips = reader.Member(document, "", "clips");
    reader.RequireObject(clips, "clips");
    for (const auto& [key, value] : clips.items()) {
        list.clips.emplace(key, ReadClip(reader, value, "clips." + key));
    }

    const json& sounds = reader.Member(document, "", "sounds");
    reader.RequireArray(sounds, "sounds");
    if (sounds.size() < MinimumCount) {
        // Wrapping the size as a JSON value makes the report carry the number of entries found
        // instead of the whole array: 22 entries fail, 23 pass.
        reader.Fail("sounds", json(sounds.size()),
                    "at least " + std::to_string(MinimumCount) + " entries");
    }
    // An entry's place in the array becomes its index in the list, so reordering the data changes
    // which sound an index plays.
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        list.entries.push_back(
            ReadEntry(reader, sounds[i], "sounds[" + std::to_string(i) + "]", list));
    }
    // One match is enough, since names may repeat. A missing name has no value to point at, so the
    // error is thrown directly with the source and the field.
    for (const std::string_view required : RequiredNames) {
        bool present = false;
        for (const Entry& entry : list.entries) {
            present = present || entry.name == required;
        }
        if (!present) {
            throw UiDataError(source, "sounds",
                              "has no entry named \"" + std::string(required) + "\"");
        }
    }
    return list;
}

// The sources stay null here; whoever takes the list has to create them, and must do so once the
// list has its final size.
std::vector<Sound> SoundList::MakeSounds() const {
    std::vector<Sound> sounds;
    sounds.reserve(entries.size());
    for (const Entry& entry : entries) {
        Sound sound;
        // The lookup result is used without a test. That holds for a list made by LoadText; code
        // that fills entries by hand must keep each clip name present in clips.
        sound.clip = AudioClip{entry.clip, clips.find(entry.clip)->second.Length()};
        sound.name = entry.name;
        sound.loop = entry.loop;
        sound.volume = entry.volume;
        sound.pitch = entry.pitch;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

} // namespace tessivane
