/*
 * Generates, once per data directory, a two-level TLS set-up with OpenSSL: a self-signed CA
 * certificate and a certificate for the local host signed by it, each with its own P-256 key.
 * ensure() returns at once when the three files it reports already exist. Otherwise it builds both
 * keys and both certificates in memory, then writes the CA key, CA certificate, server key and
 * server certificate in that order. OpenSSL objects live in unique_ptrs whose deleters are
 * OpenSSL's free functions, and each failing step throws std::runtime_error through check().
 */
#include "tls_bootstrap.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// Adapts a plain OpenSSL free function into a deleter type, so KeyPtr and CertPtr release their
// objects on every exit path, thrown exceptions included.
template<class T, void (*Free)(T *)>
struct Deleter
{
    void operator()(T *p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

// Turns a failed step into an exception whose message names the step, e.g. "TLS set-up failed:
// signing".
void check(bool ok, const char *what)
{
    if (!ok) {
        throw std::runtime_error(std::string("TLS set-up failed: ") + what);
    }
}

KeyPtr newKey()
{
    // A null result means generation failed and throws, so callers only ever receive a non-null
    // key.
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    // The context names both issuer and subject because the key-identifier extensions hash a
    // public key from one of them; no configuration database is attached.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// With a null issuer the result is a self-signed CA: its issuer name is its own subject and it is
// signed with its own key. Otherwise it is a leaf signed with issuerKey.
CertPtr newCertificate(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey, long days)
{
    CertPtr cert(X509_new());
    check(cert != nullptr, "certificate");
    // The version field is zero-based, so 2 means X.509 v3, the version that carries extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the 128-bit random serial a positive ASN.1 INTEGER.
    serial[0] &= 0x7F;
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Validity starts an hour in the past, so a client whose clock runs slightly behind still
    // accepts the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // Days become seconds from now; for example, 3650 days gives 315,360,000 seconds.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400L);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Tallyvane"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509 *signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (!issuer) {
        // pathlen:0 lets this CA sign only end-entity certificates. The subject key identifier
        // gives the leaf's authority key identifier something to reference.
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host they connect to against these names, so only localhost and the
        // two loopback addresses validate.
        addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // X509_sign returns the signature length, so any value above zero means success.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void writeKey(const std::string &path, EVP_PKEY *key)
{
    // The restrictive umask makes fopen create a new key file without group or other access. It is
    // restored at once for the rest of the process. The later chmod also narrows a file that
    // already existed with a wider mode.
    const mode_t previous = umask(077);
    FILE *file = std::fopen(path.c_str(), "w");
    umask(previous);
    check(file != nullptr, "writing a key");
    // Written unencrypted: no cipher and no passphrase.
    const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    chmod(path.c_str(), 0600);
    check(ok, "writing a key");
}

void writeCert(const std::string &path, X509 *cert)
{
    FILE *file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "writing a certificate");
    const bool ok = PEM_write_X509(file, cert) == 1;
    std::fclose(file);
    check(ok, "writing a certificate");
}

} // namespace

TlsBootstrap::Paths TlsBootstrap::ensure(const std::string &dataDir)
{
    const std::filesystem::path dir = std::filesystem::path(dataDir) / "tls";
    Paths paths{(dir / "ca.pem").string(), (dir / "server.pem").string(), (dir / "server-key.pem").string()};
    // All three files must exist. If any one is missing, everything is regenerated and the others
    // are overwritten, so the CA and the server certificate stay a matching pair.
    if (std::filesystem::exists(paths.caCert) && std::filesystem::exists(paths.certificate)
        && std::filesystem::exists(paths.privateKey)) {
        return paths;
    }
    std::filesystem::create_directories(dir);
    // Replaces the directory's mode with owner read, write and execute only.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);

    // The CA is built first because the server certificate takes its issuer name, authority key
    // identifier and signature from the CA certificate and key.
    KeyPtr caKey = newKey();
    CertPtr ca = newCertificate(caKey.get(), "Tallyvane Local CA", nullptr, nullptr, 3650);
    KeyPtr serverKey = newKey();
    CertPtr server = newCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), 825);

    writeKey((dir / "ca-key.pem").string(), caKey.get());
    writeCert(paths.caCert, ca.get());
    writeKey(paths.privateKey, serverKey.get());
    writeCert(paths.certificate, server.get());
    return paths;
}
