// The log kept to a few capped files: lines past the cap start a new file,
// the older ones move down and the oldest goes, so the log's files never
// hold much more than (KeptFiles + 1) times the cap.

#include "engine/LogFile.hpp"

#include "platform/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

std::uintmax_t SizeOrZero(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

TEST(LogFileTest, LinesPastTheCapMoveTheFilesDown) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder.path() / "game.log";
    LogFile log;
    ASSERT_TRUE(log.Open(path));
    // Lines of 1000 characters and a line break: as many as fill one file.
    const auto line = [](const std::string& head) {
        std::string text = head;
        text.resize(1000, 'x');
        return text;
    };
    const std::uintmax_t lines = LogFile::MaxBytes / 1001;
    for (int file = 0; file < LogFile::KeptFiles + 3; ++file) {
        for (std::uintmax_t i = 0; i < lines; ++i) {
            log.Append(line(i == 0 ? "file " + std::to_string(file) + " " : std::string()));
        }
        std::uintmax_t total = SizeOrZero(path);
        for (int number = 1; number <= LogFile::KeptFiles + 1; ++number) {
            total += SizeOrZero(LogFile::Kept(path, number));
        }
        EXPECT_LE(SizeOrZero(path), LogFile::MaxBytes);
        EXPECT_LE(total, (LogFile::KeptFiles + 1) * LogFile::MaxBytes);
    }
    EXPECT_TRUE(log.Healthy());
    EXPECT_FALSE(std::filesystem::exists(LogFile::Kept(path, LogFile::KeptFiles + 1)));
    // The newest kept file holds the lines before the current file's.
    std::ifstream newest(LogFile::Kept(path, 1));
    std::string first;
    std::getline(newest, first);
    EXPECT_EQ(first.substr(0, first.find(' ', 5)),
              "file " + std::to_string(LogFile::KeptFiles + 1));
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsNotHealthy) {
    const test::TempFolder folder;
    LogFile log;
    EXPECT_FALSE(log.Open(folder.path() / "missing" / "game.log"));
    log.Append("nowhere");
    EXPECT_FALSE(log.Healthy());
}

} // namespace
} // namespace tessivane
