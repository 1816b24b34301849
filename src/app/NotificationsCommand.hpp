#pragma once

// NotificationsCommand: `tessivane notifications`: lists the channels and
// the notifications that the local notifications service holds in the data
// folder -- scheduled ones with their fire time, and those delivered and
// still shown.

#include <filesystem>
#include <iosfwd>

namespace tessivane {

class NotificationsCommand {
public:
    NotificationsCommand(std::filesystem::path dataFolder, std::ostream& out)
        : m_dataFolder(std::move(dataFolder)), m_out(out) {}

    int Run();

    static const char* Usage();

private:
    std::filesystem::path m_dataFolder;
    std::ostream& m_out;
};

} // namespace tessivane
