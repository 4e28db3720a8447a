/*
 * Reads the "exp" claim from the middle (payload) part of a three-part dotted token and compares
 * it, less a safety margin, with a given instant. Any step that cannot read the token gives no
 * expiry, and isExpired treats that as not expired.
 */
#include "core/network/jwt_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

std::optional<QDateTime> JwtUtils::expiryOf(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    QByteArray middle = parts.at(1).toLatin1();
    // Base64 decoding needs a length that is a multiple of four: a 22-character part gets two '='
    // and becomes 24.
    while (middle.size() % 4 != 0) {
        middle.append('='); // restore the fill characters base64url leaves off
    }
    const auto decoded = QByteArray::fromBase64Encoding(middle, QByteArray::Base64UrlEncoding |
                                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        return std::nullopt;
    }
    const QJsonValue exp = json.object().value(QStringLiteral("exp"));
    if (!exp.isDouble()) {
        return std::nullopt;
    }
    const double seconds = exp.toDouble();
    // A fractional value such as 100.5 is refused rather than rounded.
    if (seconds != std::floor(seconds)) {
        return std::nullopt; // a whole number of seconds is required
    }
    return QDateTime::fromSecsSinceEpoch(qint64(seconds));
}

bool JwtUtils::isExpired(const QString &token, const QDateTime &now)
{
    const auto expiry = expiryOf(token);
    if (!expiry) {
        return false;
    }
    // With the 30-second margin, a token expiring at 12:00:30 counts as expired from 12:00:00 on.
    return now >= expiry->addSecs(-ExpiryMarginSeconds);
}
