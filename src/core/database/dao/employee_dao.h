#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/employees_table.h"

#include <optional>
#include <vector>

// Reads and writes "employees_table", the profiles of employees who signed in here.
class EmployeeDao
{
public:
    explicit EmployeeDao(AppDatabase &db)
        : m_db(db)
    {
    }

    // Looks up by the server-derived employee id (not the local row id).
    std::optional<EmployeesTableData> getEmployeeById(qint64 employeeId);
    std::vector<EmployeesTableData> getAllEmployees();
    // Inserts the employee or updates the present columns of the existing row; returns the
    // local row id either way.
    qint64 upsertEmployee(const EmployeesTableCompanion &row);
    void updateLastLogin(qint64 localId);

private:
    AppDatabase &m_db;
};
