/*
 * Declares the HTTPS API server: its Options, its lifecycle of construct, bind, serve and stop,
 * and the private handlers that routes() attaches. The httplib types are only forward-declared, so
 * this header does not pull in httplib. Because the SSL server is held by unique_ptr to an
 * incomplete type, the destructor is defined out of line where that type is complete.
 */
#pragma once

#include "fault_injector.h"
#include "jwt.h"
#include "login_throttle.h"
#include "server_store.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

// The tracking server's HTTPS API under /api.
class ApiServer
{
public:
    // certificate and privateKey are file paths handed to the SSL server. dataDir holds
    // break_types.json and releases.json, and faultFile configures the fault injector.
    struct Options
    {
        std::string dataDir;
        std::string certificate;
        std::string privateKey;
        // 12 hours.
        std::int64_t tokenLifetimeSeconds = 12 * 3600;
        // 2 MiB. Larger bodies are refused before any handler runs.
        std::size_t maxBodyBytes = 2 * 1024 * 1024;
        std::string faultFile;
    };

    ApiServer(Options options, ServerStore &store, std::string signingSecret);
    ~ApiServer();

    // Binds host:port (port 0 picks a free one); returns the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop() is called.
    bool serve();
    void stop();

private:
    // The signed-in account and its verified token claims, filled by authorise.
    struct Caller
    {
        ServerStore::User user;
        Jwt::Claims claims;
    };

    void routes();
    bool authorise(const httplib::Request &request, httplib::Response &response, Caller &caller);

    void login(const httplib::Request &request, httplib::Response &response);
    void logout(const httplib::Request &request, httplib::Response &response);
    void me(const httplib::Request &request, httplib::Response &response);
    void session(const httplib::Request &request, httplib::Response &response);
    void sync(const httplib::Request &request, httplib::Response &response);
    void breakTypes(const httplib::Request &request, httplib::Response &response);
    void recordBreak(const httplib::Request &request, httplib::Response &response);
    void daySummary(const httplib::Request &request, httplib::Response &response);
    void latestVersion(const httplib::Request &request, httplib::Response &response);

    [[nodiscard]] std::vector<std::string> activityTypes() const;

    // Must stay declared before m_faults and m_server, whose initialisers read it after it has
    // been moved in.
    Options m_options;
    // Held by reference, so the store must outlive this server.
    ServerStore &m_store;
    Jwt m_jwt;
    // Shared by all request threads, and keyed by the email given at login.
    LoginThrottle m_throttle;
    FaultInjector m_faults;
    std::unique_ptr<httplib::SSLServer> m_server;
};
