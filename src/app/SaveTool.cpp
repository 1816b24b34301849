/*
 * Implements the save commands, which show, convert, check, export, import and restore the
 * player's record: Base64 text kept in a settings file, with backups in a shelf folder inside the
 * data folder. Run separates options from words and calls the command's method, whose result is
 * the exit status: 0 done, 1 failed, 2 wrong usage. SaveRecordIntake::Inspect decides whether a
 * record is readable before it is shown or imported. Commands that just read the store open it
 * read-only and take no lock; import and restore hold the data folder lock while they change it.
 */
#include "app/SaveTool.hpp"

#include "base/Base64.hpp"
#include "base/Exception.hpp"
#include "base/ForeignText.hpp"
#include "engine/DataFolder.hpp"
#include "engine/DataFolderLock.hpp"
#include "engine/FileSettingsStore.hpp"
#include "state/save/GameDataJson.hpp"
#include "state/save/LocalSaveStore.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tessivane {

namespace {

// A problem with the tool's own input or output (not a bad record).
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON of a record (encode's input) is a few times its Base64 text.
constexpr std::size_t kMaxJsonBytes = 32U << 20U;

[[noreturn]] void TooLarge(const std::string& source, std::uintmax_t bytes, std::size_t limit,
                           const char* what) {
    throw ToolError(source + ": " +
                    (bytes > limit ? std::to_string(bytes) : "more than " + std::to_string(limit)) +
                    " bytes, more than the " + std::to_string(limit) + " bytes " + what +
                    " may hold; it was not read, and nothing was changed");
}

// The whole of FILE (or standard input for "-"), refused before it is read
// when it holds more than `limit` bytes.
std::string ReadSource(const std::string& source, std::size_t limit, const char* what) {
    std::ifstream file;
    if (source != "-") {
        std::error_code error;
        if (const std::uintmax_t size = std::filesystem::file_size(source, error);
            !error && size > limit) {
            TooLarge(source, size, limit, what);
        }
        file.open(source, std::ios::binary);
        if (!file) {
            throw ToolError("cannot read " + source);
        }
    }
    std::istream& in = source == "-" ? std::cin : file;
    // A pipe or a file that grows is read up to one byte past the limit.
    std::string text;
    std::array<char, std::size_t{64} * 1024> chunk{};
    // The last chunk is usually short: read then fails at the end of the input, but gcount still
    // tells how many bytes arrived, so they are appended before the loop ends. The limit is tested
    // after each chunk, so at most 64 KiB beyond it are held in memory.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            TooLarge(source, text.size(), limit, what);
        }
    }
    return text;
}

std::string ReadSaveText(const std::string& source) {
    return ReadSource(source, SaveRecordLimits::MaxSaveTextBytes, "a save text");
}

// Standard output gets a closing newline, while a file receives exactly the text. Import trims
// white space, so both read back as the same record.
void WriteTarget(const std::string& target, const std::string& text, std::ostream& out) {
    if (target == "-") {
        out << text << '\n';
        return;
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << text;
    // A file that could not be opened leaves the stream failed, and writing and flushing do not
    // clear that, so this one test reports failures to open as well as to write.
    if (!file.flush()) {
        throw ToolError("cannot write " + target);
    }
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) {
        return {};
    }
    // The second search cannot come up empty, because the first has already found a character to
    // keep. For " ab\n" the kept positions are 1 to 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

constexpr std::size_t kShownMessageBytes = 1000;

// The quotes tell a missing value from a real one: a player whose name is (none) appears as
// "(none)" with quotes. The text comes from the record, so it is escaped before it is printed.
std::string Quoted(const std::optional<std::string>& text) {
    return text ? "\"" + ForeignText::Escaped(*text) + "\"" : std::string("(none)");
}

// One line about a readable record.
std::string Summary(const GameData& data) {
    const auto& gi = data.gameInfo;
    std::ostringstream line;
    line << "player " << Quoted(gi.PlayerName) << ", company " << Quoted(data.floorInfo.CompanyName)
         << ", office level " << data.floorInfo.FloorLevel << ", total cash "
         << (gi.totalCash.IsNull() ? std::string("(none)")
                                   : ForeignText::Escaped(gi.totalCash.ToString()))
         << ", resets " << gi.resetCount << ", last login " << Quoted(data.lastLogin);
    return line.str();
}

std::string Dump(const GameData& data, bool exact) {
    return GameDataJson::ToText(data, exact ? GameDataJson::BigIntForm::Exact
                                            : GameDataJson::BigIntForm::Decimal);
}

// The record's size in bytes, for the summaries.
std::size_t RecordBytes(const std::string& text) {
    // White space is no part of the record, so text wrapped over several lines gives the same size
    // as a single line. Four Base64 characters stand for 3 bytes, fewer with padding: "QUJD\nREVG"
    // loses its newline and decodes to 6 bytes.
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') {
            compact += c;
        }
    }
    return Base64::Decode(compact).size();
}

} // namespace

namespace {

// One save command: its arguments and what it does, for the usage texts.
struct SaveCommandUsage {
    std::string_view name;
    std::string_view arguments;
    std::string_view does;
};

// Rows with the same name belong to one command: restore has two because its argument takes two
// forms, and CommandUsage prints both. The table feeds only the usage texts. Run compares the
// names by itself, so a new command needs a row here, a larger array size and a branch there.
constexpr std::array<SaveCommandUsage, 9> kSaveCommands = {{
    {"show", "[--exact]", "the stored state as JSON"},
    {"decode", "FILE|- [--exact]", "a Base64 record text as JSON"},
    {"encode", "FILE|-", "JSON as a Base64 record text"},
    {"check", "FILE|-", "exit 0 and a summary if FILE holds a readable record, else 1"},
    {"export", "FILE|-", "write the stored Base64 record text to FILE"},
    {"import", "FILE|-", "store the record in FILE (the previous one is kept as a backup)"},
    {"backups", "", "list the backups and the kept unreadable values"},
    {"restore", "N", "bring backup N back (the current record is kept as a backup)"},
    {"restore", "unreadable-N", "the same with kept unreadable value N, if it reads now"},
}};

constexpr std::string_view kExactNote =
    "--exact writes each BigInt as {\"value\", \"words\", \"used\", \"text\"} (and \"ref\" "
    "when\nshared), so that encoding the JSON again gives the same record.\n";

std::string CommandLineOf(const SaveCommandUsage& command) {
    std::string line(command.name);
    if (!command.arguments.empty()) {
        line += ' ';
        line += command.arguments;
    }
    return line;
}

} // namespace

std::string SaveTool::Usage() {
    constexpr std::size_t kColumn = 26;
    std::string text = "usage: tessivane [--data-dir DIR] save COMMAND\n\ncommands:\n";
    for (const SaveCommandUsage& command : kSaveCommands) {
        std::string line = "  " + CommandLineOf(command);
        // Descriptions start after 28 characters, kColumn plus the two leading spaces. "  show
        // [--exact]" has 16 and is padded with 12; a line of 28 or more still gets one space, so
        // the two texts never run together.
        line.resize(std::max(line.size() + 1, kColumn + 2), ' ');
        text += line + std::string(command.does) + '\n';
    }
    return text + '\n' + std::string(kExactNote);
}

std::optional<std::string> SaveTool::CommandUsage(std::string_view name) {
    std::string text;
    for (const SaveCommandUsage& command : kSaveCommands) {
        if (command.name == name) {
            // The first match opens with "usage: " and later ones with 7 spaces, the same width,
            // so the two restore lines stand exactly under each other.
            text += (text.empty() ? "usage: " : "       ");
            text += "tessivane [--data-dir DIR] save " + CommandLineOf(command) + "\n";
            text += "    " + std::string(command.does) + "\n";
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    if (name == "show" || name == "decode") {
        text += '\n' + std::string(kExactNote);
    }
    return text;
}

int SaveTool::Run(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool exact = false;
    bool help = false;
    // Options may stand anywhere among the words. A lone "-" is kept as a word, since it names
    // standard input or output, and the size test is what lets it through. Anything else unknown
    // with a leading dash ends the command at once, even a negative number.
    for (const auto& arg : args) {
        if (arg == "--exact") {
            exact = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            m_err << "tessivane save: unknown option '" << arg << "'\n\n" << Usage();
            return 2;
        } else {
            words.push_back(arg);
        }
    }
    const auto usage = [&](const std::string& problem) {
        m_err << "tessivane save: " << problem << "\n\n" << Usage();
        return 2;
    };
    if (help) {
        // `save COMMAND --help` is that command's usage; an unknown one gets the whole list.
        const auto own = words.empty() ? std::nullopt : CommandUsage(words.front());
        m_out << own.value_or(Usage());
        return 0;
    }
    if (words.empty()) {
        return usage("which command?");
    }
    const std::string& command = words[0];
    const bool oneArgument = words.size() == 2;
    try {
        if (command == "show" && words.size() == 1) {
            return Show(exact);
        }
        if (command == "backups" && words.size() == 1) {
            return Backups();
        }
        // From here on words[1] exists; show and backups, which take no argument, were matched
        // above.
        if (!oneArgument) {
            return usage("wrong arguments for " + command);
        }
        const std::string& argument = words[1];
        if (command == "decode") {
            return Decode(argument, exact);
        }
        if (command == "encode") {
            return Encode(argument);
        }
        if (command == "check") {
            return Check(argument);
        }
        if (command == "export") {
            return Export(argument);
        }
        if (command == "import") {
            return Import(argument);
        }
        if (command == "restore") {
            return Restore(argument);
        }
        return usage("unknown command " + command);
    } catch (const ToolError& error) {
        // ToolError covers input, output and a damaged settings file. A record that cannot be read
        // throws Exception, which the methods catch themselves, because they know what to name in
        // the message.
        return Fail(error.what());
    }
}

// A missing settings file and a blank record both give nullopt, which the callers report as no
// record stored. A damaged file is kept apart from that: RefuseDamaged throws, so the user is not
// told that there is no record when the file merely could not be read.
std::optional<std::string> SaveTool::StoredText() const {
    const auto file = StoreFile();
    if (!std::filesystem::exists(file)) {
        return std::nullopt;
    }
    FileSettingsStore store(file, FileSettingsStore::Access::ReadOnly);
    RefuseDamaged(store);
    std::string text = LocalSaveStore(store).CurrentText();
    if (SaveRecordText::IsBlank(text)) {
        return std::nullopt;
    }
    return text;
}

int SaveTool::Show(bool exact) {
    const std::optional<std::string> text = StoredText();
    if (!text) {
        return Fail("no record stored in " + m_dataFolder.string());
    }
    try {
        const SaveRecordIntake::Inspected record = SaveRecordIntake::Inspect(*text);
        // The JSON goes to m_out and the repairs to m_err, so redirected output holds JSON alone
        // and can be given to encode.
        m_out << Dump(record.stored, exact) << '\n';
        NoteRepairs(record.repairs);
        return 0;
    } catch (const Exception& error) {
        return Fail(std::string("the stored record cannot be read: ") + error.what());
    }
}

int SaveTool::Decode(const std::string& source, bool exact) {
    const std::string text = ReadSaveText(source);
    if (SaveRecordText::IsBlank(text)) {
        return Fail(source + ": the text is empty, not a record");
    }
    try {
        const SaveRecordIntake::Inspected record = SaveRecordIntake::Inspect(text);
        m_out << Dump(record.stored, exact) << '\n';
        NoteRepairs(record.repairs);
        return 0;
    } catch (const Exception& error) {
        return Fail(source + ": not a readable record: " + error.what());
    }
}

int SaveTool::Encode(const std::string& source) {
    const std::string text = ReadSource(source, kMaxJsonBytes, "a record's JSON");
    nlohmann::ordered_json json;
    // Two steps fail with different exception types: parsing throws the JSON library's own, and
    // turning the JSON into a record throws Exception. The text is printed after both have
    // succeeded, so a failure leaves nothing half written on the output.
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        return Fail(source + ": not JSON: " + error.what());
    }
    try {
        m_out << SaveRecordText::Encode(GameDataJson::FromJson(json)) << '\n';
        return 0;
    } catch (const Exception& error) {
        return Fail(source + ": " + error.what());
    }
}

int SaveTool::Check(const std::string& source) {
    const std::string text = ReadSaveText(source);
    if (SaveRecordText::IsBlank(text)) {
        return Fail(source + ": the text is empty, not a record");
    }
    try {
        // Inspect is the test itself: if it returns, the record counts as readable and the status
        // is 0, even when repairs are listed; if it throws, the status is 1.
        const SaveRecordIntake::Inspected record = SaveRecordIntake::Inspect(text);
        m_out << source << ": readable record of " << RecordBytes(text)
              << " bytes: " << Summary(record.stored) << '\n';
        for (const auto& repair : record.repairs.All()) {
            m_out << "  repaired when loaded: " << SaveRecordRepairs::Describe(repair) << '\n';
        }
        return 0;
    } catch (const Exception& error) {
        return Fail(source + ": not a readable record: " + error.what());
    }
}

int SaveTool::Export(const std::string& target) {
    const std::optional<std::string> text = StoredText();
    if (!text) {
        return Fail("no record stored in " + m_dataFolder.string());
    }
    // The stored text is written without being inspected, so a record that cannot be read can
    // still be exported.
    WriteTarget(target, *text, m_out);
    return 0;
}

int SaveTool::Import(const std::string& source) {
    const std::string text = Trimmed(ReadSaveText(source));
    if (text.empty()) {
        return Fail(source + ": the text is empty, not a record; nothing was changed");
    }
    std::optional<SaveRecordIntake::Inspected> record;
    try {
        // The text is inspected before the lock is taken and the store opened, so a bad file ends
        // the import while the current record is still untouched.
        record = SaveRecordIntake::Inspect(text);
    } catch (const Exception& error) {
        return Fail(source + ": not a readable record, nothing was changed: " + error.what());
    }
    const GameData& data = record->stored;
    // The lock is taken before the store is opened and stays in this local until the method ends,
    // so that no game saves on the folder between reading and writing. When nothing is returned,
    // HoldDataFolder has already printed the reason.
    const std::optional<DataFolderLock> lock = HoldDataFolder("import");
    if (!lock) {
        return 1;
    }
    FileSettingsStore store(StoreFile());
    LocalSaveStore local(store, Shelf());
    // This has to be asked before Store, after which CurrentText is the imported record.
    const bool hadRecord = !SaveRecordText::IsBlank(local.CurrentText());
    local.Store(text, /*backUpPrevious=*/true);
    // Calling Store is not enough for success: the import is reported only after Flush has said
    // that the settings file was written.
    if (!local.Flush()) {
        return Fail("the settings store in " + m_dataFolder.string() + " could not be written");
    }
    m_out << "imported: " << Summary(data) << '\n';
    NoteRepairs(record->repairs);
    if (hadRecord) {
        m_out << "the previous record is kept as backup 1\n";
    }
    return 0;
}

int SaveTool::Backups() {
    // The backups are files of their own: they are listed even when the
    // settings store is missing or damaged.
    FileSettingsStore store(StoreFile(), FileSettingsStore::Access::ReadOnly);
    if (!store.damage().empty()) {
        m_err << "tessivane save: the settings file " << store.file().string()
              << " cannot be read (" << store.damage() << "); it was left as it is\n";
    }
    const LocalSaveStore local(store, Shelf());
    const auto backups = local.Backups();
    const auto unreadable = local.UnreadableCopies();
    if (backups.empty() && unreadable.empty()) {
        m_out << "no backups\n";
    }
    for (const auto& backup : backups) {
        m_out << backup.number << "  " << backup.time << "  ";
        if (backup.oversized) {
            m_out << "cannot be read: larger than " << LocalSaveStore::MaxShelfFileBytes
                  << " bytes, left unread\n";
            continue;
        }
        // The try stands inside the loop, so a backup that cannot be read gets a line of its own
        // and the ones after it are still listed.
        try {
            m_out << Summary(SaveRecordIntake::Inspect(backup.text).stored) << '\n';
        } catch (const Exception& error) {
            m_out << "cannot be read: " << ForeignText::Escaped(error.what(), kShownMessageBytes)
                  << '\n';
        }
    }
    for (const auto& copy : unreadable) {
        m_out << "kept unreadable value " << copy.key << "  " << copy.time << "  ";
        if (copy.oversized) {
            m_out << "larger than " << LocalSaveStore::MaxShelfFileBytes << " bytes, left unread\n";
        } else {
            m_out << copy.text.size() << " characters\n";
        }
    }
    return 0;
}

int SaveTool::Restore(const std::string& which) {
    // "N" is backup N, "unreadable-N" the kept unreadable value N.
    constexpr std::string_view kUnreadable = "unreadable-";
    const bool unreadable = which.starts_with(kUnreadable);
    const std::string number = unreadable ? which.substr(kUnreadable.size()) : which;
    int slot = 0;
    const auto* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, slot);
    // "unreadable-2" leaves "2" and gives slot 2. "2x" parses as 2 but stops at the x, so ptr is
    // not end and it is refused; "unreadable-" leaves nothing to parse and is refused too.
    if (number.empty() || ec != std::errc() || ptr != end) {
        return Fail("restore: \"" + which +
                    "\" is not a backup number (N, or unreadable-N for a kept unreadable value)");
    }
    const std::optional<DataFolderLock> lock = HoldDataFolder("restore");
    if (!lock) {
        return 1;
    }
    FileSettingsStore store(StoreFile());
    LocalSaveStore local(store, Shelf());
    LocalSaveStore::Replaced replaced = LocalSaveStore::Replaced::Nothing;
    try {
        replaced = unreadable ? local.RestoreUnreadable(slot) : local.Restore(slot);
    } catch (const Exception& error) {
        return Fail(error.what());
    }
    if (!local.Flush()) {
        return Fail("the settings store in " + m_dataFolder.string() + " could not be written");
    }
    m_out << (unreadable ? "restored kept unreadable value " : "restored backup ") << slot;
    // The store's own answer tells what became of the former record, so the message can say where
    // to find it again.
    switch (replaced) {
    case LocalSaveStore::Replaced::BackedUp:
        m_out << "; the record it replaced is now backup 1\n";
        break;
    case LocalSaveStore::Replaced::KeptUnreadable:
        m_out << "; the record it replaced cannot be read and is kept as an unreadable copy\n";
        break;
    case LocalSaveStore::Replaced::Same:
        m_out << "; it was the current record already\n";
        break;
    case LocalSaveStore::Replaced::Nothing:
        m_out << "; no record was stored before\n";
        break;
    }
    return 0;
}

// Prints the reason itself on failure, so the caller just returns 1; on success the caller must
// keep the lock while it changes the store. The command's name completes the advice in the
// message, as in "end the game, then import again".
std::optional<DataFolderLock> SaveTool::HoldDataFolder(const std::string& command) {
    if (!DataFolder::Ensure(m_dataFolder)) {
        Fail("cannot create the data folder " + m_dataFolder.string());
        return std::nullopt;
    }
    DataFolderLock::Refusal refusal;
    std::optional<DataFolderLock> lock =
        DataFolderLock::Take(m_dataFolder, DataFolderLock::Holder::Tool, refusal);
    if (lock) {
        return lock;
    }
    // Not busy means that the lock could not be made at all, so waiting would not help. Otherwise
    // the holder's description separates another save tool command, which is worth a short wait,
    // from a game, which has to be ended first.
    if (!refusal.busy) {
        Fail("cannot write in the data folder " + m_dataFolder.string() + " (" + refusal.error +
             "); nothing was changed");
    } else if (refusal.holder.find("(save tool)") != std::string::npos) {
        Fail("another save tool command is changing " + m_dataFolder.string() + " (" +
             refusal.holder + "); nothing was changed, " + command + " again in a moment");
    } else {
        Fail("the game is running on " + m_dataFolder.string() +
             (refusal.holder.empty() ? std::string() : " (" + refusal.holder + ")") +
             " and would save over the record; nothing was changed: end the game, then " + command +
             " again");
    }
    return std::nullopt;
}

// Throwing spares Show and Export a test of their own after StoredText; Run turns the error into
// status 1.
void SaveTool::RefuseDamaged(const FileSettingsStore& store) const {
    if (!store.damage().empty()) {
        throw ToolError("the settings file " + store.file().string() + " cannot be read (" +
                        store.damage() + "); it was left as it is");
    }
}

std::filesystem::path SaveTool::Shelf() const {
    return m_dataFolder / LocalSaveStore::ShelfFolderName;
}

std::filesystem::path SaveTool::StoreFile() const {
    return FileSettingsStore::FileIn(m_dataFolder);
}

// Returns 1 so that callers can write return Fail(...). The whole message is escaped and limited
// here, because it may carry file names and exception texts that quote foreign input.
int SaveTool::Fail(const std::string& message) {
    m_err << "tessivane save: " << ForeignText::Escaped(message, kShownMessageBytes) << '\n';
    return 1;
}

void SaveTool::NoteRepairs(const SaveRecordRepairs& repairs) {
    for (const auto& repair : repairs.All()) {
        m_err << "tessivane save: loading repairs " << SaveRecordRepairs::Describe(repair) << '\n';
    }
}

} // namespace tessivane
