#pragma once

// PostgresInstance: a real PostgreSQL server of its own for the tests:
// Debian's initdb and pg_ctl make a database cluster in a temporary folder
// and start it on a free port of 127.0.0.1, with a random password for its
// one user; it is stopped and removed at the end. PostgreSQL refuses to
// run as root, so under root (CI) its programs run as the `postgres` user
// that Debian's package makes, and the folder is handed to that user.

#include <filesystem>
#include <string>
#include <vector>

namespace tessivane::test {

class PostgresInstance {
public:
    // `durable`: fsync on, as a deployment runs it (the load benchmark);
    // the tests run without it, for speed.
    explicit PostgresInstance(bool durable = false);
    ~PostgresInstance();
    PostgresInstance(const PostgresInstance&) = delete;
    PostgresInstance& operator=(const PostgresInstance&) = delete;
    PostgresInstance(PostgresInstance&&) = delete;
    PostgresInstance& operator=(PostgresInstance&&) = delete;

    // postgresql://USER:PASSWORD@127.0.0.1:PORT/DATABASE
    const std::string& url() const { return m_url; }
    // A fresh, empty database of the cluster, and its URL.
    std::string NewDatabase(const std::string& name) const;
    // The cluster's log, for a failure's message.
    std::string Log() const;

    static std::filesystem::path BinFolder();

private:
    // `program` of the PostgreSQL folder with `args`, as the postgres user under root.
    int Run(const std::string& program, const std::vector<std::string>& args) const;

    std::filesystem::path m_folder;
    std::string m_password;
    int m_port = 0;
    std::string m_url;
    bool m_started = false;
};

} // namespace tessivane::test
