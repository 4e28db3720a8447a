#include "core/utils/log_redactor.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kMask = QString::fromLatin1(LogRedactor::Mask);

bool isSecretName(const QString &name)
{
    static const QRegularExpression secret(
        QStringLiteral("(pass(word|wd)?|token|secret|authorization|api[_-]?key|cookie|session[_-]?id|pin(_code)?)"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

} // namespace

QString LogRedactor::redact(const QString &text)
{
    QString out = text;
    // Authorization: Bearer xxx / Basic xxx, and bare "Bearer xxx".
    static const QRegularExpression authHeader(
        QStringLiteral(R"((authorization|proxy-authorization|cookie|set-cookie)(\s*[:=]\s*)[^\r\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(authHeader, QStringLiteral("\\1\\2") + kMask);
    static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic)\s+[A-Za-z0-9\-._~+/=]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    out.replace(bearer, QStringLiteral("\\1 ") + kMask);
    // JSON fields: "password": "..." / "access_token":"..."
    static const QRegularExpression jsonField(
        QStringLiteral(R"__(("[^"]*(?:pass(?:word|wd)?|token|secret|api[_-]?key|pin_code)[^"]*"\s*:\s*)"(?:[^"\\]|\\.)*")__"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(jsonField, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // form or query fields: password=...&token=...
    static const QRegularExpression formField(
        QStringLiteral(R"(\b([A-Za-z_]*(?:pass(?:word|wd)?|token|secret|api[_-]?key)[A-Za-z_]*)=([^&\s"]+))"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(formField, QStringLiteral("\\1=") + kMask);
    // URL user info: scheme://user:pass@host
    static const QRegularExpression userInfo(QStringLiteral(R"(([a-z][a-z0-9+.-]*://)[^/@\s:]+:[^/@\s]*@)"),
                                             QRegularExpression::CaseInsensitiveOption);
    out.replace(userInfo, QStringLiteral("\\1") + kMask + QStringLiteral("@"));
    // A bare JWT anywhere (three base64url parts, the first starting with the encoded '{"').
    static const QRegularExpression jwt(QStringLiteral(R"(\beyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)"));
    out.replace(jwt, kMask);
    return out;
}

QString LogRedactor::redactUrl(const QUrl &url)
{
    QUrl copy = url;
    if (!copy.userInfo().isEmpty()) {
        copy.setUserInfo(QString());
    }
    QUrlQuery query(copy);
    auto items = query.queryItems(QUrl::FullyDecoded);
    bool changed = false;
    for (auto &[name, value] : items) {
        if (isSecretName(name)) {
            value = kMask;
            changed = true;
        }
    }
    if (changed) {
        query.setQueryItems(items);
        copy.setQuery(query);
    }
    return copy.toString(QUrl::RemoveUserInfo);
}

QString LogRedactor::redactHeader(const QByteArray &name, const QByteArray &value)
{
    const QString headerName = QString::fromLatin1(name);
    if (isSecretName(headerName)) {
        return headerName + QStringLiteral(": ") + kMask;
    }
    return headerName + QStringLiteral(": ") + redact(QString::fromLatin1(value));
}
