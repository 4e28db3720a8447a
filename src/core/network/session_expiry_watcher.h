#pragma once

#include "core/platform/scheduler.h"

#include <QCoroTask>
#include <QObject>

class Clock;
class StorageService;
class TokenExpiryHandler;

// Checks the stored token every 30 seconds and whenever the application comes back to the
// foreground; an expired token starts the forced sign-out.
class SessionExpiryWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds Period{30};

    SessionExpiryWatcher(StorageService &storage, TokenExpiryHandler &handler, const Clock &clock,
                         Scheduler &scheduler, QObject *parent = nullptr);

    void start();
    void stop();
    [[nodiscard]] bool isStarted() const { return m_started; }
    QCoro::Task<> checkNow();
    void didChangeAppLifecycleState(Qt::ApplicationState state);

private:
    StorageService &m_storage;
    TokenExpiryHandler &m_handler;
    const Clock &m_clock;
    ScopedTimer m_timer;
    QMetaObject::Connection m_lifecycle;
    bool m_started = false;
};
