#pragma once

#include <QObject>

class ConnectivitySource;

// The last known connection state, published only when it changes.
class ConnectivityService : public QObject
{
    Q_OBJECT
public:
    explicit ConnectivityService(ConnectivitySource &source, QObject *parent = nullptr);

    // Checks now, then follows the source's announcements.
    void initialize();
    bool checkConnection();
    [[nodiscard]] bool isConnected() const { return m_isConnected; }
    void dispose();

signals:
    void connectivityChanged(bool connected);

private:
    void updateStatus(bool online);

    ConnectivitySource &m_source;
    QMetaObject::Connection m_subscription;
    bool m_isConnected = false;
};
