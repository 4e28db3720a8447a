#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

// Immediate, best-effort notices to the tracking server of each change of working state.
// Every operation answers whether the server accepted it and never fails.
class DesktopSessionApi
{
public:
    virtual ~DesktopSessionApi() = default;
    virtual QCoro::Task<bool> checkIn(QString deviceName, QString ipAddress, QString platform, QString release) = 0;
    virtual QCoro::Task<bool> checkOut(QString deviceName, QString ipAddress, QString platform, QString release,
                                       std::optional<QDateTime> timestamp = std::nullopt) = 0;
    virtual QCoro::Task<bool> breakStart() = 0;
    virtual QCoro::Task<bool> breakEnd() = 0;
    virtual QCoro::Task<bool> idle() = 0;
    virtual QCoro::Task<bool> active() = 0;
};
