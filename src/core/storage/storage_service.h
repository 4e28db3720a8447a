#pragma once

#include "models/employee_model.h"

#include <QCoroTask>

#include <optional>

class CredentialStore;

// The access token and the signed-in employee, in the secure credential store only.
class StorageService
{
public:
    static constexpr auto AuthTokenKey = "auth_token";
    static constexpr auto CurrentEmployeeIdKey = "current_employee_id";
    static constexpr auto CurrentEmployeeKey = "current_employee";

    explicit StorageService(CredentialStore &store)
        : m_store(store)
    {
    }

    QCoro::Task<> saveAuthToken(QString token);
    QCoro::Task<std::optional<QString>> getAuthToken();
    QCoro::Task<> clearAuthToken();
    QCoro::Task<> saveCurrentEmployee(EmployeeModel employee);
    // The stored local employee id; none when absent or not a number.
    QCoro::Task<std::optional<qint64>> getCurrentEmployeeId();
    // Deletes the current employee; the token stays.
    QCoro::Task<> clearSession();

private:
    CredentialStore &m_store;
};
