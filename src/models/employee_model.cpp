/*
 * Converts EmployeeModel between a database row, the insert/update companion and an ordered JSON
 * form. toJson writes each absent optional as JSON null and writes times through JsonTime::format.
 * fromJson reads these back, defaulting pin_code to empty and is_active and is_synced to true, and
 * parses times with PreferenceService::parseDateTime. Unlike the lenient readers, fromJson throws
 * on a missing required key or a value of the wrong kind.
 */
#include "models/employee_model.h"

#include "core/storage/preference_service.h"
#include "models/json_time.h"

#include <nlohmann/json.hpp>

namespace {
nlohmann::ordered_json textOrNull(const std::optional<QString> &text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}
std::optional<QString> optionalText(const nlohmann::ordered_json &json, const char *key)
{
    if (!json.contains(key) || json[key].is_null()) {
        return std::nullopt;
    }
    // A present, non-null value that is not a string makes get<std::string> throw nlohmann's type
    // error.
    return QString::fromStdString(json[key].get<std::string>());
}
QDateTime time(const nlohmann::ordered_json &json, const char *key)
{
    // at throws when the key is absent, and a text that does not parse throws runtime_error naming
    // the key.
    const auto parsed = PreferenceService::parseDateTime(QString::fromStdString(json.at(key).get<std::string>()));
    if (!parsed) {
        throw std::runtime_error(std::string("EmployeeModel: \"") + key + "\" is not a date-time.");
    }
    return *parsed;
}
} // namespace

EmployeeModel EmployeeModel::fromDatabase(const EmployeesTableData &row)
{
    EmployeeModel m;
    m.id = row.id;
    m.employeeId = row.employeeId;
    m.employeeCode = row.employeeCode;
    m.name = row.name;
    m.pinCode = row.pinCode;
    m.email = row.email;
    m.department = row.department;
    m.designation = row.designation;
    m.phone = row.phone;
    m.isActive = row.isActive;
    m.lastLogin = row.lastLogin;
    m.isSynced = row.isSynced;
    m.createdAt = row.createdAt;
    m.updatedAt = row.updatedAt;
    return m;
}

EmployeesTableCompanion EmployeeModel::toCompanion() const
{
    EmployeesTableCompanion c;
    // id is not copied into the companion, while fromDatabase does copy the row's id.
    c.employeeId = employeeId;
    c.employeeCode = employeeCode;
    c.name = name;
    c.pinCode = pinCode;
    c.email = email;
    c.department = department;
    c.designation = designation;
    c.phone = phone;
    c.isActive = isActive;
    c.lastLogin = lastLogin;
    c.isSynced = isSynced;
    c.createdAt = createdAt;
    c.updatedAt = updatedAt;
    return c;
}

nlohmann::ordered_json EmployeeModel::toJson() const
{
    nlohmann::ordered_json j;
    // A model without an id writes null, which fromJson reads back as no id.
    j["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    j["employee_id"] = employeeId;
    j["employee_code"] = textOrNull(employeeCode);
    j["name"] = name.toStdString();
    j["pin_code"] = pinCode.toStdString();
    j["email"] = textOrNull(email);
    j["department"] = textOrNull(department);
    j["designation"] = textOrNull(designation);
    j["phone"] = textOrNull(phone);
    j["is_active"] = isActive;
    j["last_login"] = lastLogin ? nlohmann::ordered_json(JsonTime::format(*lastLogin)) : nlohmann::ordered_json(nullptr);
    j["is_synced"] = isSynced;
    j["created_at"] = JsonTime::format(createdAt);
    j["updated_at"] = JsonTime::format(updatedAt);
    return j;
}

EmployeeModel EmployeeModel::fromJson(const nlohmann::ordered_json &json)
{
    EmployeeModel m;
    if (json.contains("id") && !json["id"].is_null()) {
        // A non-integer id throws, and employee_id and name must be present and of the right kind.
        m.id = json["id"].get<qint64>();
    }
    m.employeeId = json.at("employee_id").get<qint64>();
    m.employeeCode = optionalText(json, "employee_code");
    m.name = QString::fromStdString(json.at("name").get<std::string>());
    // These defaults apply only when the key is absent, not when it holds null.
    m.pinCode = QString::fromStdString(json.value("pin_code", std::string()));
    m.email = optionalText(json, "email");
    m.department = optionalText(json, "department");
    m.designation = optionalText(json, "designation");
    m.phone = optionalText(json, "phone");
    m.isActive = json.value("is_active", true);
    // An absent or null last_login leaves lastLogin empty, while created_at and updated_at are
    // required.
    if (json.contains("last_login") && !json["last_login"].is_null()) {
        m.lastLogin = time(json, "last_login");
    }
    m.isSynced = json.value("is_synced", true);
    m.createdAt = time(json, "created_at");
    m.updatedAt = time(json, "updated_at");
    return m;
}

QString EmployeeModel::toString() const
{
    // The two-argument arg fills %2 and %3 in one pass, and a missing designation prints as empty
    // text.
    return QStringLiteral("EmployeeModel(employeeId: %1, name: %2, designation: %3)")
        .arg(employeeId)
        .arg(name, designation.value_or(QString()));
}
