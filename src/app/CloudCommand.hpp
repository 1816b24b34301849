#pragma once

// CloudCommand: `tessivane cloud`: signs this device in to a saved-games
// server, whose saves `tessivane --cloud-url URL` then plays with:
//
//   cloud sign-up NAME [--device D] [--password-file FILE]   a new account
//   cloud sign-in NAME [--device D] [--password-file FILE]
//   cloud link-code          a one-time code that signs in another device
//   cloud link CODE [--device D]                              signs in with it
//   cloud status             the account, the device, the saves still to send
//   cloud sign-out           ends this device's session on the server
//
// The password is read from FILE's first line, or from standard input
// (without echo on a terminal): never from the command line, where other
// users of the machine could read it. The session goes to
// DATA/cloud-session.json, readable by its owner only.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tessivane {

class CloudCommand {
public:
    CloudCommand(std::filesystem::path dataFolder, std::string url, std::ostream& out,
                 std::ostream& err)
        : m_dataFolder(std::move(dataFolder)), m_url(std::move(url)), m_out(out), m_err(err) {}

    int Run(const std::vector<std::string>& args);

private:
    int SignIn(const std::string& path, const std::vector<std::string>& args, bool withCode);
    int LinkCode();
    int Status();
    int SignOut();
    // The server: --cloud-url, else the one this device is signed in to.
    std::string Url() const;
    std::filesystem::path SessionFile() const;
    int Fail(const std::string& message) const;

    std::filesystem::path m_dataFolder;
    std::string m_url;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace tessivane
