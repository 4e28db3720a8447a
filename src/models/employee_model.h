/*
 * A flat record of the signed-in employee, converted to and from the employees table by
 * fromDatabase and toCompanion and to and from JSON by toJson and fromJson. AuthRepository::login
 * fills it from the login and profile answers, upserts it and keeps the returned row id in id.
 */
#pragma once

#include "core/database/tables/employees_table.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// The signed-in employee.
struct EmployeeModel
{
    std::optional<qint64> id;
    qint64 employeeId = 0;
    std::optional<QString> employeeCode;
    QString name;
    QString pinCode;
    std::optional<QString> email;
    std::optional<QString> department;
    std::optional<QString> designation;
    std::optional<QString> phone;
    bool isActive = true;
    std::optional<QDateTime> lastLogin;
    bool isSynced = true;
    QDateTime createdAt;
    QDateTime updatedAt;

    static EmployeeModel fromDatabase(const EmployeesTableData &row);
    [[nodiscard]] EmployeesTableCompanion toCompanion() const;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Reads what toJson wrote; throws on a missing or mistyped required field.
    static EmployeeModel fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] QString toString() const;
    bool operator==(const EmployeeModel &) const = default;
};
