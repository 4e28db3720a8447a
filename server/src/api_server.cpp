/*
 * Serves the desktop tracking client's JSON API over HTTPS with cpp-httplib. routes() installs
 * several pieces: a pre-routing hook that can replace any answer with one from the fault file, a
 * per-request logger, error and exception handlers, and one handler per endpoint. Every handler
 * except login and latestVersion first calls authorise(), which checks the bearer token, its
 * revocation in the store and that its user still exists, and then fills in the Caller. Bodies are
 * parsed with objectBody() and checked field by field before anything reaches ServerStore, and
 * every answer is a JSON object with a "success" flag built by reply() or fail(). A per-thread
 * request start time links the pre-routing hook to the logger.
 */
#include "api_server.h"

#include "day_summary.h"
#include "employee_id.h"
#include "password_hasher.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

using json = nlohmann::ordered_json;

namespace {

// Set by the pre-routing handler and read by the logger. Both run on the thread serving the
// request, so each worker thread keeps its own start time.
thread_local std::chrono::steady_clock::time_point t_requestStart;

// Seconds since the Unix epoch by the wall clock, the time base that token issue and expiry are
// checked against.
std::int64_t unixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void reply(httplib::Response &response, int status, const json &body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// Error answers share one shape: success false and a readable message.
void fail(httplib::Response &response, int status, const std::string &message)
{
    reply(response, status, json{{"success", false}, {"message", message}});
}

// The body as a JSON object, or a 400 answer.
std::optional<json> objectBody(const httplib::Request &request, httplib::Response &response)
{
    // With no callback and exceptions off, parse returns a discarded value on bad JSON instead of
    // throwing, so an invalid body becomes a 400 rather than reaching the exception handler.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fail(response, 400, "The request body must be a JSON object.");
        return std::nullopt;
    }
    return body;
}

// True only for a string member of at most maxLength bytes. A missing key or any other JSON type
// fails, and the length counts UTF-8 bytes, not characters.
bool isText(const json &object, const char *key, std::size_t maxLength = 1000)
{
    return object.contains(key) && object[key].is_string() && object[key].get_ref<const std::string &>().size() <= maxLength;
}

// Checks only the shape yyyy-MM-dd HH:mm:ss with a space, so an impossible time such as month 13
// still passes.
bool isLocalTimestamp(const json &value)
{
    static const std::regex pattern(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)");
    return value.is_string() && std::regex_match(value.get_ref<const std::string &>(), pattern);
}

// The same shape test with a T separator and up to six fractional digits. No zone suffix is
// accepted, so a trailing Z or an offset fails.
bool isIsoDateTime(const json &value)
{
    static const std::regex pattern(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,6})?$)");
    return value.is_string() && std::regex_match(value.get_ref<const std::string &>(), pattern);
}

// Checks one synced item; answers the reason it is malformed, or an empty text.
std::string validateItem(const std::string &kind, const json &item)
{
    if (!item.is_object()) {
        return kind + " items must be objects";
    }
    // The two ids are checked for every kind first, because keyFor and the ownership check in sync
    // read them without further checks.
    for (const char *key : {"id", "employee_id"}) {
        if (!item.contains(key) || !item[key].is_number_integer()) {
            return kind + " item without an integer \"" + key + "\"";
        }
    }
    // Each lambda answers an empty text when the field is fine. Every later check runs only while
    // problem is still empty, so the first problem found is the one reported.
    auto requireTime = [&](const char *key) -> std::string {
        return item.contains(key) && isIsoDateTime(item[key]) ? std::string()
                                                              : kind + " item without a valid \"" + key + "\"";
    };
    auto requireText = [&](const char *key) -> std::string {
        return isText(item, key) ? std::string() : kind + " item without a text \"" + key + "\"";
    };
    std::string problem;
    // A kind not named here gets no checks beyond the ids. sync only ever passes the four kinds
    // named here.
    if (kind == "tracking_events") {
        for (const char *key : {"event_type", "device_name"}) {
            if (problem.empty()) problem = requireText(key);
        }
        if (problem.empty()) problem = requireTime("event_time");
        if (problem.empty() && !(item.contains("session_id") && item["session_id"].is_number_integer())) {
            problem = kind + " item without an integer \"session_id\"";
        }
    } else if (kind == "sessions") {
        for (const char *key : {"status", "device_name"}) {
            if (problem.empty()) problem = requireText(key);
        }
        for (const char *key : {"login_time", "logout_time"}) {
            if (problem.empty()) problem = requireTime(key);
        }
        for (const char *key : {"total_work_seconds", "total_break_seconds", "total_idle_seconds"}) {
            if (problem.empty() && !(item.contains(key) && item[key].is_number_integer())) {
                problem = kind + " item without an integer \"" + key + "\"";
            }
        }
    } else if (kind == "resource_usage") {
        if (problem.empty()) problem = requireText("device_name");
        if (problem.empty()) problem = requireTime("recorded_at");
    } else if (kind == "session_periods") {
        if (problem.empty()) problem = requireText("type");
        for (const char *key : {"start_time", "end_time"}) {
            if (problem.empty()) problem = requireTime(key);
        }
        if (problem.empty() && !(item.contains("session_id") && item["session_id"].is_number_integer())) {
            problem = kind + " item without an integer \"session_id\"";
        }
    }
    return problem;
}

// The identity under which an item is stored once: device and local id; periods carry no
// device, so their session and start time stand in for it.
ServerStore::SyncItem keyFor(const std::string &kind, const json &item)
{
    ServerStore::SyncItem out;
    out.kind = kind;
    out.employeeId = item["employee_id"].get<std::int64_t>();
    out.localId = item["id"].get<std::int64_t>();
    std::string time;
    // Relies on validateItem having passed: the time field read here for each kind is the one
    // validated there.
    if (kind == "tracking_events") {
        time = item["event_time"];
    } else if (kind == "sessions") {
        time = item["login_time"];
    } else if (kind == "resource_usage") {
        time = item["recorded_at"];
    } else {
        time = item["start_time"];
    }
    // The yyyy-MM-dd prefix of the validated time is the day the item is filed under.
    out.day = time.substr(0, 10);
    if (kind == "session_periods") {
        // With session_id 7 the device becomes "session 7 " followed by the start time, so two
        // periods of one session differ by their start.
        out.device = "session " + std::to_string(item["session_id"].get<std::int64_t>()) + " " + time;
    } else {
        out.device = item["device_name"];
    }
    // The whole item is kept as its compact JSON text.
    out.body = item.dump();
    return out;
}

} // namespace

// The SSL server is built from the certificate and key file paths. routes() is called here so
// every hook and handler is in place before bind().
ApiServer::ApiServer(Options options, ServerStore &store, std::string signingSecret)
    : m_options(std::move(options))
    , m_store(store)
    , m_jwt(std::move(signingSecret))
    , m_faults(m_options.faultFile)
    , m_server(std::make_unique<httplib::SSLServer>(m_options.certificate.c_str(), m_options.privateKey.c_str()))
{
    routes();
}

ApiServer::~ApiServer() = default;

int ApiServer::bind(const std::string &host, int port)
{
    // is_valid is false when the certificate or key could not be loaded, so nothing is bound.
    if (!m_server->is_valid()) {
        return -1;
    }
    // bind_to_any_port answers the port the system picked, or -1 on failure.
    if (port == 0) {
        return m_server->bind_to_any_port(host);
    }
    return m_server->bind_to_port(host, port) ? port : -1;
}

bool ApiServer::serve()
{
    // Blocks accepting connections on the socket from bind() until stop() is called or listening
    // fails.
    return m_server->listen_after_bind();
}

void ApiServer::stop()
{
    m_server->stop();
}

void ApiServer::routes()
{
    httplib::SSLServer &s = *m_server;
    // httplib refuses bodies over maxBodyBytes with 413, and the error handler below turns that
    // into a JSON message.
    s.set_payload_max_length(m_options.maxBodyBytes);
    s.set_read_timeout(30, 0);
    s.set_write_timeout(30, 0);

    // Runs before any route. Returning Unhandled lets normal routing proceed, so when no fault
    // matches this method and path nothing changes.
    s.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        t_requestStart = std::chrono::steady_clock::now();
        const auto fault = m_faults.faultFor(request.method, request.path);
        if (!fault) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // A delay with no other fault set still ends in Unhandled: the real handler answers, only
        // later.
        if (fault->delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        }
        // The request body has not been read when a fault answers for the route: close the
        // connection so that the unread bytes are never taken for the next request.
        if (fault->drop || fault->malformed || fault->status != 0) {
            response.set_header("Connection", "close");
        }
        if (fault->drop) {
            // Promise a body and never deliver it: the client sees the connection end early.
            response.set_content_provider(
                1024, "application/json", [](size_t, size_t, httplib::DataSink &) { return false; });
            return httplib::Server::HandlerResponse::Handled;
        }
        if (fault->malformed) {
            response.status = 200;
            // Truncated JSON under a 200 status.
            response.set_content("{\"success\": tru", "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (fault->status != 0) {
            response.status = fault->status;
            // An empty fault body leaves the content unset, so a status of 400 or more can still
            // get the error handler's JSON message.
            if (!fault->body.empty()) {
                response.set_content(fault->body, "application/json");
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // One line per request: never a body, a password or a token.
    s.set_logger([](const httplib::Request &request, const httplib::Response &response) {
        // Elapsed time since the stamp the pre-routing handler left on this thread.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                              - t_requestStart)
                            .count();
        std::fprintf(stderr, "tallyvane-server: %s %s %d %lldms\n", request.method.c_str(), request.path.c_str(),
                     response.status, static_cast<long long>(ms));
    });

    // Any exception a handler throws becomes a 500 with a fixed message. The detail goes only to
    // stderr, and an exception not derived from std::exception is not logged at all.
    s.set_exception_handler([](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tallyvane-server: internal error: %s\n", e.what());
        } catch (...) {
        }
        fail(response, 500, "Internal server error.");
    });

    s.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        // An answer that already has a body, such as one from fail() or from a fault, is kept as
        // is.
        if (!response.body.empty()) {
            return;
        }
        if (response.status == 404) {
            fail(response, 404, "Not found.");
        } else if (response.status == 413) {
            fail(response, 413, "The request body is too large.");
        } else if (response.status >= 400) {
            fail(response, response.status, "The request could not be handled.");
        }
    });

    // Each route forwards to a member handler through a lambda that captures this.
    s.Post("/api/auth/user/login", [this](const auto &q, auto &r) { login(q, r); });
    s.Post("/api/auth/user/logout", [this](const auto &q, auto &r) { logout(q, r); });
    s.Get("/api/user/me", [this](const auto &q, auto &r) { me(q, r); });
    s.Post("/api/desktop/session", [this](const auto &q, auto &r) { session(q, r); });
    s.Post("/api/desktop/sync", [this](const auto &q, auto &r) { sync(q, r); });
    s.Get("/api/desktop/break-types", [this](const auto &q, auto &r) { breakTypes(q, r); });
    s.Post("/api/desktop/break", [this](const auto &q, auto &r) { recordBreak(q, r); });
    s.Get("/api/desktop/day-summary", [this](const auto &q, auto &r) { daySummary(q, r); });
    s.Get("/api/desktop/latest-version", [this](const auto &q, auto &r) { latestVersion(q, r); });
}

// Fills caller only on success. On every failure it has already written the 401 answer, so
// handlers just return.
bool ApiServer::authorise(const httplib::Request &request, httplib::Response &response, Caller &caller)
{
    const std::string header = request.get_header_value("Authorization");
    static const std::string prefix = "Bearer ";
    // A header that is exactly "Bearer " with nothing after it is refused here too.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) {
        fail(response, 401, "Authentication required.");
        return false;
    }
    const auto claims = m_jwt.verify(header.substr(prefix.size()), unixNow());
    if (!claims) {
        fail(response, 401, "Invalid or expired token.");
        return false;
    }
    // Tokens without an id are never looked up as revoked, and logout cannot revoke them.
    if (!claims->tokenId.empty() && m_store.isRevoked(claims->tokenId)) {
        fail(response, 401, "Token has been revoked.");
        return false;
    }
    // A valid token whose user no longer exists gets the same message as a bad token.
    const auto user = m_store.userById(claims->subject);
    if (!user) {
        fail(response, 401, "Invalid or expired token.");
        return false;
    }
    caller = Caller{*user, *claims};
    return true;
}

void ApiServer::login(const httplib::Request &request, httplib::Response &response)
{
    const auto body = objectBody(request, response);
    if (!body) {
        return;
    }
    // The email may be up to 320 bytes and the password up to 1024, and both must be non-empty.
    // Any failure gets the same 400.
    if (!isText(*body, "email", 320) || !isText(*body, "password", 1024) || (*body)["email"].get<std::string>().empty()
        || (*body)["password"].get<std::string>().empty()) {
        fail(response, 400, "Email and password are required.");
        return;
    }
    const std::string email = (*body)["email"];
    const std::string password = (*body)["password"];
    const auto now = LoginThrottle::Clock::now();
    // The delay is keyed by email and applied before the password check. Failures are recorded for
    // unknown addresses too, so repeated attempts slow down whether or not the account exists.
    if (const auto delay = m_throttle.delayFor(email, now); delay.count() > 0) {
        std::this_thread::sleep_for(delay);
    }
    const auto user = m_store.userByEmail(email);
    // Verify against a dummy hash for unknown accounts, so the answer time does not tell.
    static const std::string dummy = PasswordHasher::hash("tallyvane-dummy-password");
    // verify runs in both cases before has_value is tested. An unknown email still fails even if
    // the dummy password is given.
    const bool ok = PasswordHasher::verify(user ? user->passwordHash : dummy, password) && user.has_value();
    if (!ok) {
        m_throttle.recordFailure(email, now);
        // A wrong password and an unknown account get the same status and message.
        fail(response, 400, "Invalid email or password.");
        return;
    }
    m_throttle.recordSuccess(email);
    // The token id, the key used for revocation, is 16 random bytes written as 32 hex characters.
    unsigned char id[16];
    randombytes_buf(id, sizeof id);
    char idHex[2 * sizeof id + 1];
    sodium_bin2hex(idHex, sizeof idHex, id, sizeof id);
    const std::int64_t issued = unixNow();
    // Expiry is the issue time plus tokenLifetimeSeconds.
    const std::string token = m_jwt.sign(Jwt::Claims{user->id, issued, issued + m_options.tokenLifetimeSeconds,
                                                     std::string(idHex)});
    json userJson{{"id", user->id}, {"name", user->name}, {"email", user->email}};
    if (!user->role.empty()) {
        userJson["role"] = user->role;
    }
    reply(response, 200,
          json{{"success", true},
               {"message", "Login successful."},
               {"data", {{"accessToken", token}, {"user", userJson}}}});
}

void ApiServer::logout(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    if (!caller.claims.tokenId.empty()) {
        // The id is stored with the token's expiry and the current time. After that, authorise
        // answers 401 for this token.
        m_store.revokeToken(caller.claims.tokenId, caller.claims.expiresAt, unixNow());
    }
    reply(response, 200, json{{"success", true}, {"message", "Logged out."}});
}

void ApiServer::me(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    const auto &u = caller.user;
    json user{{"_id", u.id}, {"employee_id", u.employeeCode}, {"name", u.name}, {"email", u.email}};
    // Optional profile texts are added only when non-empty, so absent fields are left out rather
    // than sent as empty strings.
    auto optional = [&user](const char *key, const std::string &value) {
        if (!value.empty()) {
            user[key] = value;
        }
    };
    optional("role", u.role);
    optional("phone", u.phone);
    optional("department", u.department);
    optional("designation", u.designation);
    optional("status", u.status);
    // These point and streak figures are always sent as 0.
    for (const char *figure : {"quiz_points", "available_points", "earned_points", "redeemed_points", "currentStreak",
                               "longestStreak", "rank"}) {
        user[figure] = 0;
    }
    reply(response, 200, json{{"success", true}, {"data", {{"user", user}}}});
}

void ApiServer::session(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    const auto body = objectBody(request, response);
    if (!body) {
        return;
    }
    // log_type must match one of these exactly, case included.
    static const std::vector<std::string> kinds{"CHECKIN", "CHECKOUT", "BREAK_START", "BREAK_END", "IDLE", "ACTIVE"};
    if (!isText(*body, "log_type") || std::find(kinds.begin(), kinds.end(), (*body)["log_type"]) == kinds.end()) {
        fail(response, 400, "\"log_type\" must be one of CHECKIN, CHECKOUT, BREAK_START, BREAK_END, IDLE, ACTIVE.");
        return;
    }
    // A local time with a space, unlike the T form that sync items use.
    if (!body->contains("timestamp") || !isLocalTimestamp((*body)["timestamp"])) {
        fail(response, 400, "\"timestamp\" must be a local time as yyyy-MM-dd HH:mm:ss.");
        return;
    }
    // Optional fields are checked only when present. Any other field passes unchecked, and the
    // whole body is stored as sent.
    if ((body->contains("ip_address") && !isText(*body, "ip_address", 100))
        || (body->contains("device_name") && !isText(*body, "device_name", 255))
        || (body->contains("os_info") && !(*body)["os_info"].is_object())) {
        fail(response, 400, "Malformed session notification.");
        return;
    }
    m_store.addNotification(caller.user.id, *body);
    reply(response, 200, json{{"success", true}, {"message", "Session event recorded."}});
}

void ApiServer::sync(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    const auto body = objectBody(request, response);
    if (!body) {
        return;
    }
    // Items carry the numeric employee id derived from the account id. Any item that does not
    // match it gets 403 for the whole batch.
    const std::int64_t employeeId = employeeIdFor(caller.user.id);
    std::vector<ServerStore::SyncItem> items;
    // Absent kinds are skipped, so a body with none of them stores an empty list and answers
    // synced 0.
    for (const char *kind : {"tracking_events", "sessions", "resource_usage", "session_periods"}) {
        if (!body->contains(kind)) {
            continue;
        }
        const json &list = (*body)[kind];
        if (!list.is_array()) {
            fail(response, 400, std::string("\"") + kind + "\" must be an array.");
            return;
        }
        // Every item is checked before anything is stored, so one bad item rejects the whole
        // batch.
        for (const json &item : list) {
            if (const std::string problem = validateItem(kind, item); !problem.empty()) {
                fail(response, 400, "Malformed sync batch: " + problem + ".");
                return;
            }
            if (item["employee_id"].get<std::int64_t>() != employeeId) {
                fail(response, 403, "Items must belong to the signed-in employee.");
                return;
            }
            items.push_back(keyFor(kind, item));
        }
    }
    m_store.storeSyncItems(caller.user.id, items);
    // The reported count is the number of items in the request.
    reply(response, 200,
          json{{"success", true},
               {"message", "Synced " + std::to_string(items.size()) + " record(s)."},
               {"data", {{"synced", items.size()}}}});
}

std::vector<std::string> ApiServer::activityTypes() const
{
    // Read from the data directory on every call, so edits to the file apply to the next request.
    const auto path = std::filesystem::path(m_options.dataDir) / "break_types.json";
    std::ifstream in(path);
    // A missing file gives the defaults silently, and a file that is not a JSON array gives them
    // with a warning. An array keeps only its non-empty strings, so the list it yields may be
    // empty.
    if (in) {
        const json list = json::parse(in, nullptr, false);
        if (list.is_array()) {
            std::vector<std::string> out;
            for (const auto &item : list) {
                if (item.is_string() && !item.get<std::string>().empty()) {
                    out.push_back(item);
                }
            }
            return out;
        }
        std::fprintf(stderr, "tallyvane-server: %s is not a JSON array of texts; using the defaults\n",
                     path.string().c_str());
    }
    return {"Training", "Meeting", "Lunch", "Tea", "Personal"};
}

void ApiServer::breakTypes(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    reply(response, 200, json{{"success", true}, {"data", {{"break_types", activityTypes()}}}});
}

void ApiServer::recordBreak(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    const auto body = objectBody(request, response);
    if (!body) {
        return;
    }
    // The presence of "type" selects the interruption form. Without it, the body is an activity
    // with break_type and duration_minutes.
    if (body->contains("type")) {
        const json &b = *body;
        // Only TRACKING_INTERRUPTED is accepted. end_time is compared with neither start_time nor
        // duration_seconds.
        if (b["type"] != "TRACKING_INTERRUPTED" || !b.contains("start_time") || !isLocalTimestamp(b["start_time"])
            || !b.contains("end_time") || !isLocalTimestamp(b["end_time"]) || !b.contains("duration_seconds")
            || !b["duration_seconds"].is_number_integer() || b["duration_seconds"].get<std::int64_t>() < 0) {
            fail(response, 400, "An interruption needs \"type\" TRACKING_INTERRUPTED, \"start_time\", \"end_time\" "
                                "and a non-negative \"duration_seconds\".");
            return;
        }
        // Only the four checked fields are stored, not the whole body.
        m_store.addBreak(caller.user.id, json{{"type", b["type"]},
                                              {"start_time", b["start_time"]},
                                              {"end_time", b["end_time"]},
                                              {"duration_seconds", b["duration_seconds"]}});
        reply(response, 200, json{{"success", true}, {"message", "Interruption recorded."}});
        return;
    }
    const json &b = *body;
    // -1 marks a missing or unreadable duration, which the range test below rejects.
    long long minutes = -1;
    if (b.contains("duration_minutes")) {
        if (b["duration_minutes"].is_number_integer()) {
            minutes = b["duration_minutes"].get<long long>();
        } else if (b["duration_minutes"].is_string()) {
            // A string of one to five digits is read as a number, so "90" gives 90, while "1.5" or
            // "-3" leave -1.
            static const std::regex digits(R"(^\d{1,5}$)");
            const std::string text = b["duration_minutes"];
            if (std::regex_match(text, digits)) {
                minutes = std::stoll(text);
            }
        }
    }
    if (!isText(b, "break_type", 100) || b["break_type"].get<std::string>().empty() || minutes < 1
        || minutes > 24 * 60) {
        fail(response, 400, "An activity needs a \"break_type\" and \"duration_minutes\" between 1 and 1440.");
        return;
    }
    m_store.addBreak(caller.user.id, json{{"break_type", b["break_type"]}, {"duration_minutes", minutes}});
    reply(response, 200, json{{"success", true}, {"message", "Activity logged."}});
}

void ApiServer::daySummary(const httplib::Request &request, httplib::Response &response)
{
    Caller caller;
    if (!authorise(request, response, caller)) {
        return;
    }
    // Answers the fallback when the parameter is absent. It answers nullopt when the value is not
    // one to six digits or falls outside [low, high].
    auto number = [&](const char *name, long long fallback, long long low, long long high) -> std::optional<long long> {
        if (!request.has_param(name)) {
            return fallback;
        }
        static const std::regex digits(R"(^\d{1,6}$)");
        const std::string text = request.get_param_value(name);
        if (!std::regex_match(text, digits)) {
            return std::nullopt;
        }
        const long long value = std::stoll(text);
        return value < low || value > high ? std::nullopt : std::optional<long long>(value);
    };
    const auto page = number("page", 1, 1, 100000);
    const auto limit = number("limit", 10, 1, 100);
    // A missing date reads as empty text and fails parseDate just as a malformed one does.
    const auto from = DaySummary::parseDate(request.get_param_value("fromDate"));
    const auto to = DaySummary::parseDate(request.get_param_value("toDate"));
    if (!page || !limit) {
        fail(response, 400, "\"page\" must be 1 or more and \"limit\" between 1 and 100.");
        return;
    }
    if (!from || !to) {
        fail(response, 400, "\"fromDate\" and \"toDate\" must be dates as dd-MM-yyyy.");
        return;
    }
    std::vector<DaySummary::Day> days;
    // A fromDate after toDate is not an error: days stays empty and the answer reports zero days.
    if (std::chrono::sys_days(*from) <= std::chrono::sys_days(*to)) {
        // A difference above 366 is refused, so at most 367 calendar days are listed, counting
        // both ends.
        if ((std::chrono::sys_days(*to) - std::chrono::sys_days(*from)).count() > 366) {
            fail(response, 400, "The date range may span at most 366 days.");
            return;
        }
        const std::string fromDay = DaySummary::isoDay(*from);
        const std::string toDay = DaySummary::isoDay(*to);
        // Sessions are looked up by employee id, interruptions by account id.
        days = DaySummary::build(*from, *to, m_store.sessionsBetween(employeeIdFor(caller.user.id), fromDay, toDay),
                                 m_store.interruptionsBetween(caller.user.id, fromDay, toDay));
    }
    const long long total = static_cast<long long>(days.size());
    // Ceiling division: 25 days with limit 10 gives 3 pages.
    const long long totalPages = (total + *limit - 1) / *limit;
    json list = json::array();
    // Page 3 of those 25 days covers indexes 20 to 24. A page past the end yields an empty list,
    // while total and totalPages are still reported.
    for (long long i = (*page - 1) * *limit; i < std::min(total, *page * *limit); ++i) {
        list.push_back(DaySummary::toJson(days[std::size_t(i)]));
    }
    reply(response, 200,
          json{{"success", true},
               {"status_code", 200},
               {"message", "Day summary fetched."},
               {"data", {{"days", list}, {"count", total}}},
               {"pagination",
                {{"total", total},
                 {"page", *page},
                 {"limit", *limit},
                 {"totalPages", totalPages},
                 {"hasNextPage", *page < totalPages},
                 {"hasPrevPage", *page > 1}}}});
}

void ApiServer::latestVersion(const httplib::Request &request, httplib::Response &response)
{
    // This route needs no token.
    const std::string platform = request.get_param_value("platform");
    if (platform.empty() || platform.size() > 32) {
        fail(response, 400, "\"platform\" is required.");
        return;
    }
    const auto path = std::filesystem::path(m_options.dataDir) / "releases.json";
    std::ifstream in(path);
    // A missing or unparsable file gives a value that is neither an object nor an array, so the
    // search finds nothing and the answer is success false.
    json releases = in ? json::parse(in, nullptr, false) : json();
    // The object form keyed by platform becomes a one-element array, with platform filled in from
    // the key when absent, so both shapes go through one loop.
    if (releases.is_object() && releases.contains(platform)) {
        json one = releases[platform];
        if (one.is_object() && !one.contains("platform")) {
            one["platform"] = platform;
        }
        releases = json::array({one});
    }
    if (releases.is_array()) {
        for (const auto &release : releases) {
            // The first release for this platform that has a version and a download_url wins. Only
            // the six listed keys are copied, each only if present.
            if (release.is_object() && release.value("platform", "") == platform && release.contains("version")
                && release.contains("download_url")) {
                json out{{"success", true}};
                for (const char *key : {"version", "platform", "mandatory", "release_notes", "download_url", "sha256"}) {
                    if (release.contains(key)) {
                        out[key] = release[key];
                    }
                }
                reply(response, 200, out);
                return;
            }
        }
    }
    // No match still answers 200, with success false.
    reply(response, 200, json{{"success", false}, {"message", "No release available for this platform."}});
}
