#include "core/storage/storage_service.h"

#include "core/platform/credential_store.h"

#include <nlohmann/json.hpp>

QCoro::Task<> StorageService::saveAuthToken(QString token)
{
    co_await m_store.write(QString::fromLatin1(AuthTokenKey), token);
}

QCoro::Task<std::optional<QString>> StorageService::getAuthToken()
{
    co_return co_await m_store.read(QString::fromLatin1(AuthTokenKey));
}

QCoro::Task<> StorageService::clearAuthToken()
{
    co_await m_store.remove(QString::fromLatin1(AuthTokenKey));
}

QCoro::Task<> StorageService::saveCurrentEmployee(EmployeeModel employee)
{
    co_await m_store.write(QString::fromLatin1(CurrentEmployeeIdKey), QString::number(employee.employeeId));
    co_await m_store.write(QString::fromLatin1(CurrentEmployeeKey), QString::fromStdString(employee.toJson().dump()));
}

QCoro::Task<std::optional<qint64>> StorageService::getCurrentEmployeeId()
{
    const auto text = co_await m_store.read(QString::fromLatin1(CurrentEmployeeIdKey));
    if (!text) {
        co_return std::nullopt;
    }
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok);
    co_return ok ? std::optional<qint64>(id) : std::nullopt;
}

QCoro::Task<> StorageService::clearSession()
{
    co_await m_store.remove(QString::fromLatin1(CurrentEmployeeIdKey));
    co_await m_store.remove(QString::fromLatin1(CurrentEmployeeKey));
}
