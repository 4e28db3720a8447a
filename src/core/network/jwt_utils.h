#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Reads the expiry out of an access token without verifying it (the server does that).
class JwtUtils
{
public:
    static constexpr qint64 ExpiryMarginSeconds = 30;

    // The "exp" claim as an instant; none when the token cannot be read.
    [[nodiscard]] static std::optional<QDateTime> expiryOf(const QString &token);
    // A token without a readable expiry is never expired; otherwise it is expired from 30 seconds
    // before its expiry on.
    [[nodiscard]] static bool isExpired(const QString &token, const QDateTime &now);
};
