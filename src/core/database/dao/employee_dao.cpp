/*
 * Maps employee reads and writes onto employees_table through the shared AppDatabase.
 * upsertEmployee matches on the server employee_id and then writes by the local row id, which
 * updateLastLogin also expects.
 */
#include "core/database/dao/employee_dao.h"

#include "core/platform/clock.h"

std::optional<EmployeesTableData> EmployeeDao::getEmployeeById(qint64 employeeId)
{
    return m_db.selectOne<EmployeesTableData>("SELECT * FROM employees_table WHERE employee_id = ? LIMIT 1",
                                              {employeeId});
}

std::vector<EmployeesTableData> EmployeeDao::getAllEmployees()
{
    return m_db.select<EmployeesTableData>("SELECT * FROM employees_table");
}

qint64 EmployeeDao::upsertEmployee(const EmployeesTableCompanion &row)
{
    if (!row.employeeId.present()) {
        throw DatabaseError("upsertEmployee needs an employee_id.");
    }
    // An existing row gets only the companion's present columns, written by its local id; columns
    // left absent keep their stored values.
    if (const auto existing = getEmployeeById(row.employeeId.value())) {
        m_db.updateById(EmployeesTable::info(), row.columns(), existing->id);
        return existing->id;
    }
    return m_db.insert(EmployeesTable::info(), row.columns());
}

void EmployeeDao::updateLastLogin(qint64 localId)
{
    // One timestamp feeds both last_login and updated_at, so the two are equal.
    const SqlValue now = Sql::toSql(m_db.clock().now());
    m_db.execute("UPDATE employees_table SET last_login = ?, updated_at = ? WHERE id = ?", {now, now, localId});
}
