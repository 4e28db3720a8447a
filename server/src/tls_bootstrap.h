#pragma once

#include <string>

// Creates, on first start, a local certificate authority and a server certificate for
// localhost, 127.0.0.1 and ::1 signed by it. Files: tls/ca.pem (give it to clients),
// tls/ca-key.pem, tls/server.pem and tls/server-key.pem (keys mode 0600).
class TlsBootstrap
{
public:
    struct Paths
    {
        std::string caCert;
        std::string certificate;
        std::string privateKey;
    };

    // Makes the files under dataDir/tls when missing; returns their paths.
    static Paths ensure(const std::string &dataDir);
};
