// tallyvane-server: the reference tracking server.
//   tallyvane-server serve --data-dir DIR [--listen HOST:PORT] [--cert FILE --key FILE]
//                          [--token-lifetime SECONDS] [--fault-file FILE]
//   tallyvane-server add-user --data-dir DIR --email E --name N [--employee-code C] [--department D]
//                             [--designation X] [--phone P] [--role R]      (password on stdin)
//   tallyvane-server export --data-dir DIR

#include "api_server.h"
#include "password_hasher.h"
#include "server_store.h"
#include "tls_bootstrap.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

ApiServer *g_server = nullptr; // for the signal handler only

// Asks the running server to stop; serve sets the pointer only after a successful bind and clears
// it once serve returns, so a later signal finds null and does nothing.
void onSignal(int)
{
    if (g_server) {
        g_server->stop();
    }
}

int usage()
{
    std::fputs("usage:\n"
               "  tallyvane-server serve --data-dir DIR [--listen HOST:PORT] [--cert FILE --key FILE]\n"
               "                         [--token-lifetime SECONDS] [--fault-file FILE]\n"
               "  tallyvane-server add-user --data-dir DIR --email E --name N [--employee-code C]\n"
               "                         [--department D] [--designation X] [--phone P] [--role R]\n"
               "                         (the password is read from standard input)\n"
               "  tallyvane-server export --data-dir DIR\n",
               stderr);
    return 2;
}

// Every argument after the command must be a "--name value" pair: "--data-dir /x --listen :9000"
// gives {data-dir: /x, listen: :9000}. A trailing name with no value throws, a value is taken as
// is even if it starts with "--", and a repeated name keeps its last value.
std::map<std::string, std::string> parseOptions(int argc, char **argv, int first)
{
    std::map<std::string, std::string> options;
    for (int i = first; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
            throw std::invalid_argument("unexpected argument: " + name);
        }
        options[name.substr(2)] = argv[++i];
    }
    return options;
}

// An option given with an empty value counts as missing.
std::string require(const std::map<std::string, std::string> &options, const std::string &name)
{
    const auto it = options.find(name);
    if (it == options.end() || it->second.empty()) {
        throw std::invalid_argument("--" + name + " is required");
    }
    return it->second;
}

// Unlike require, an empty value given on the command line is returned rather than replaced by the
// fallback.
std::string optionOr(const std::map<std::string, std::string> &options, const std::string &name,
                     const std::string &fallback = {})
{
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

// Creates the directory and its parents if needed and, whether new or existing, sets its mode to
// owner-only, replacing any other permission bits.
std::filesystem::path prepareDataDir(const std::string &dir)
{
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return dir;
}

// The HMAC secret of the access tokens, created once (32 random bytes, mode 0600).
std::string signingSecret(const std::filesystem::path &dir)
{
    const auto path = dir / "signing.key";
    // The key is written only when absent; the 077 umask keeps the new file from ever being
    // readable by others, and chmod pins it to 0600 afterwards.
    if (!std::filesystem::exists(path)) {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        const mode_t previous = umask(077);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<char *>(secret), sizeof secret);
        umask(previous);
        chmod(path.c_str(), 0600);
    }
    std::ifstream in(path, std::ios::binary);
    std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A key file shorter than 32 bytes stops startup; a longer one is used whole.
    if (secret.size() < 32) {
        throw std::runtime_error("the signing key " + path.string() + " is too short");
    }
    return secret;
}

int serve(const std::map<std::string, std::string> &options)
{
    const auto dir = prepareDataDir(require(options, "data-dir"));
    ServerStore store((dir / "tallyvane-server.db").string());

    ApiServer::Options apiOptions;
    apiOptions.dataDir = dir.string();
    // Naming either --cert or --key makes both required; with neither, TlsBootstrap::ensure is
    // given the data directory and supplies the pair.
    if (options.count("cert") || options.count("key")) {
        apiOptions.certificate = require(options, "cert");
        apiOptions.privateKey = require(options, "key");
    } else {
        const auto tls = TlsBootstrap::ensure(dir.string());
        apiOptions.certificate = tls.certificate;
        apiOptions.privateKey = tls.privateKey;
    }
    // The default of 43200 seconds is 12 hours; a non-numeric value makes stoll throw, which main
    // reports as an error.
    apiOptions.tokenLifetimeSeconds = std::stoll(optionOr(options, "token-lifetime", "43200"));
    if (apiOptions.tokenLifetimeSeconds <= 0) {
        throw std::invalid_argument("--token-lifetime must be positive");
    }
    apiOptions.faultFile = optionOr(options, "fault-file");

    const std::string listen = optionOr(options, "listen", "127.0.0.1:8443");
    // The last colon splits host from port so IPv6 addresses work: "[::1]:8443" gives host "::1"
    // once the brackets are stripped, and port 8443.
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos) {
        throw std::invalid_argument("--listen must be HOST:PORT");
    }
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    // stoi reads only the leading digits, so "8443x" gives 8443, and no range check is made here.
    const int port = std::stoi(listen.substr(colon + 1));

    ApiServer server(apiOptions, store, signingSecret(dir));
    // A negative result means binding failed; otherwise it is the port printed below.
    const int bound = server.bind(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "tallyvane-server: cannot listen on %s (certificate, key or address)\n", listen.c_str());
        return 1;
    }
    // The handlers are installed only now, so until bind succeeds SIGINT and SIGTERM keep their
    // default action.
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // IPv6 hosts get their brackets back so the printed URL is valid, and stdout is flushed so a
    // reader on a pipe sees the line at once.
    std::printf("tallyvane-server: listening on https://%s:%d/api (CA certificate: %s)\n",
                host.find(':') != std::string::npos ? ("[" + host + "]").c_str() : host.c_str(), bound,
                (dir / "tls" / "ca.pem").string().c_str());
    std::fflush(stdout);
    const bool ok = server.serve();
    g_server = nullptr;
    std::fprintf(stderr, "tallyvane-server: stopped\n");
    return ok ? 0 : 1;
}

int addUser(const std::map<std::string, std::string> &options)
{
    const auto dir = prepareDataDir(require(options, "data-dir"));
    ServerStore::User user;
    user.email = require(options, "email");
    user.name = require(options, "name");
    user.employeeCode = optionOr(options, "employee-code");
    user.department = optionOr(options, "department");
    user.designation = optionOr(options, "designation");
    user.phone = optionOr(options, "phone");
    user.role = optionOr(options, "role", "employee");
    std::string password;
    // The password is the first line of standard input, with a trailing carriage return dropped
    // for CRLF input, and the minimum of 8 counts bytes, not characters. It is hashed before the
    // store is opened, and an existing e-mail updates that user, password included, instead of
    // adding a new one.
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    if (password.size() < 8) {
        std::fputs("tallyvane-server: the password (from standard input) must have at least 8 characters\n", stderr);
        return 1;
    }
    user.passwordHash = PasswordHasher::hash(password);
    ServerStore store((dir / "tallyvane-server.db").string());
    const std::string id = store.upsertUser(user);
    std::printf("tallyvane-server: user %s (%s) saved\n", user.email.c_str(), id.c_str());
    return 0;
}

// Unlike the other commands this does not prepare the data directory, so its mode is left as
// found.
int exportAll(const std::map<std::string, std::string> &options)
{
    const auto dir = require(options, "data-dir");
    ServerStore store((std::filesystem::path(dir) / "tallyvane-server.db").string());
    std::cout << store.exportAll().dump(2) << std::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (sodium_init() < 0) {
        std::fputs("tallyvane-server: libsodium could not be initialised\n", stderr);
        return 1;
    }
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    try {
        // Options are parsed before the command is checked, so a malformed option list exits with
        // 1 even for an unknown command, which otherwise falls through to usage.
        const auto options = parseOptions(argc, argv, 2);
        if (command == "serve") {
            return serve(options);
        }
        if (command == "add-user") {
            return addUser(options);
        }
        if (command == "export") {
            return exportAll(options);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tallyvane-server: %s\n", error.what());
        return 1;
    }
    return usage();
}
