#include "core/storage/storage_service.h"

#include "core/platform/credential_store.h"

#include <nlohmann/json.hpp>

// Arguments of awaited calls are named values, never temporaries: GCC 12 may destroy a
// temporary of a co_await expression twice.

QCoro::Task<> StorageService::saveAuthToken(QString token)
{
    const QString key = QString::fromLatin1(AuthTokenKey);
    co_await m_store.write(key, token);
}

QCoro::Task<std::optional<QString>> StorageService::getAuthToken()
{
    const QString key = QString::fromLatin1(AuthTokenKey);
    auto value = co_await m_store.read(key);
    co_return value;
}

QCoro::Task<> StorageService::clearAuthToken()
{
    const QString key = QString::fromLatin1(AuthTokenKey);
    co_await m_store.remove(key);
}

QCoro::Task<> StorageService::saveCurrentEmployee(EmployeeModel employee)
{
    const QString idKey = QString::fromLatin1(CurrentEmployeeIdKey);
    const QString id = QString::number(employee.employeeId);
    co_await m_store.write(idKey, id);
    const QString employeeKey = QString::fromLatin1(CurrentEmployeeKey);
    const QString json = QString::fromStdString(employee.toJson().dump());
    co_await m_store.write(employeeKey, json);
}

QCoro::Task<std::optional<qint64>> StorageService::getCurrentEmployeeId()
{
    const QString key = QString::fromLatin1(CurrentEmployeeIdKey);
    const auto text = co_await m_store.read(key);
    if (!text) {
        co_return std::nullopt;
    }
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok);
    if (!ok) {
        co_return std::nullopt;
    }
    co_return id;
}

QCoro::Task<> StorageService::clearSession()
{
    const QString idKey = QString::fromLatin1(CurrentEmployeeIdKey);
    co_await m_store.remove(idKey);
    const QString employeeKey = QString::fromLatin1(CurrentEmployeeKey);
    co_await m_store.remove(employeeKey);
}
