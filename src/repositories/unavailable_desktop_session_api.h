#pragma once

#include "repositories/desktop_session_api.h"

// Stands in for the server client until the build has one: every notice counts as not sent.
class UnavailableDesktopSessionApi final : public DesktopSessionApi
{
public:
    QCoro::Task<bool> checkIn(QString, QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> checkOut(QString, QString, QString, QString, std::optional<QDateTime>) override { co_return false; }
    QCoro::Task<bool> breakStart() override { co_return false; }
    QCoro::Task<bool> breakEnd() override { co_return false; }
    QCoro::Task<bool> idle() override { co_return false; }
    QCoro::Task<bool> active() override { co_return false; }
};
