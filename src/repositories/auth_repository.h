#pragma once

#include "models/auth_models.h"

#include <QCoroTask>

#include <optional>

class AuthApiRepository;
class Clock;
class EmployeeDao;
class IpService;
class NetworkInfo;
class SessionRepository;
class StorageService;
class SystemInfoService;
class TrackingRepository;

// Sign-in and sign-out sequences, the signed-in employee and the profile.
class AuthRepository
{
public:
    struct Collaborators
    {
        AuthApiRepository &api;
        EmployeeDao &employees;
        SessionRepository &sessions;
        TrackingRepository &tracking;
        StorageService &storage;
        SystemInfoService &systemInfo;
        IpService &ip;
        NetworkInfo &network;
        const Clock &clock;
    };

    explicit AuthRepository(Collaborators collaborators)
        : m_c(collaborators)
    {
    }

    QCoro::Task<LoginResult> login(QString email, QString password);
    QCoro::Task<> logout(qint64 employeeId, qint64 sessionId);
    QCoro::Task<std::optional<EmployeeModel>> getCurrentEmployee();
    QCoro::Task<std::optional<UserProfileModel>> fetchProfile();

    // The local employee id of a server user id: 64-bit FNV-1a over its UTF-8 bytes, the most
    // significant bit cleared.
    [[nodiscard]] static qint64 employeeIdFor(const QString &serverUserId);

private:
    Collaborators m_c;
};
