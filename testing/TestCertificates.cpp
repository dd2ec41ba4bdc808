/*
 * Generates throwaway TLS certificates and keys with OpenSSL in a fresh temporary folder on
 * construction, and removes that folder on destruction. Two self-signed CAs are made in memory:
 * the first signs the good, wrong-host and expired servers and is written to ca.crt, the second
 * signs one more server and never reaches the disk. WriteServer makes each server's key, has
 * MakeCert build and sign the certificate, then writes both as PEM.
 */
#include "testing/TestCertificates.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace freekick::testing {
namespace {

struct PkeyFree { void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); } };
struct X509Free { void operator()(X509* p) const { X509_free(p); } };
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Throws on a failed step, so the smart pointers up the stack release what was built. The message
// names the step but not OpenSSL's own reason.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what + " failed");
}

PkeyPtr NewKey() {
    PkeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "EC key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context lets values such as "hash" and "keyid:always" be computed from the subject and
    // issuer certificates.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "certificate extension");
    // X509_add_ext stores a copy, at the end for -1, so the original is still freed here.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

struct CertSpec {
    std::string commonName;
    std::string subjectAltName;  // empty for a CA
    bool isCa = false;
    long notBeforeSeconds = -3600;  // relative to now
    long notAfterSeconds = 30L * 24 * 3600;
};

// Pass issuer and issuerKey together, or both null for a self-signed certificate.
X509Ptr MakeCert(const CertSpec& spec, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    X509Ptr cert(X509_new());
    Check(cert != nullptr, "X509_new");
    // The field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), spec.notBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), spec.notAfterSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("freekick tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(spec.commonName.c_str()), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be complete before it
    // is copied below.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (spec.isCa) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, spec.subjectAltName.c_str());
    }
    // Copies the signer's subject key identifier. For a CA that is the one just added to itself,
    // so this has to come after it.
    AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers every field and extension set above.
    Check(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

// Writes the certificate if one is given, otherwise the private key, unencrypted.
void WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "opening a PEM file");
    bool ok = cert != nullptr ? PEM_write_X509(f, cert) == 1
                              : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closing comes first in the expression, so the file is closed even after a failed write, and
    // a failed final flush counts as an error.
    ok = std::fclose(f) == 0 && ok;
    Check(ok, "writing a PEM file");
}

CertificateFiles WriteServer(const std::filesystem::path& folder, const std::string& stem, const CertSpec& spec,
                             X509* ca, EVP_PKEY* caKey, long serial) {
    PkeyPtr key = NewKey();
    X509Ptr cert = MakeCert(spec, key.get(), ca, caKey, serial);
    CertificateFiles files{folder / (stem + ".crt"), folder / (stem + ".key")};
    WritePem(files.certFile, cert.get(), nullptr);
    WritePem(files.keyFile, nullptr, key.get());
    return files;
}

}  // namespace

TestCertificates::TestCertificates() {
    std::string pattern = (std::filesystem::temp_directory_path() / "freekick-certs-XXXXXX").string();
    // Replaces the X's in pattern in place, so the folder's real name is known only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "test certificates: mkdtemp");
    }
    folder_ = pattern;

    PkeyPtr caKey = NewKey();
    X509Ptr ca = MakeCert({"freekick test CA", "", true, -3600, 365L * 24 * 3600}, caKey.get(), nullptr, nullptr, 1);
    caFile_ = folder_ / "ca.crt";
    WritePem(caFile_, ca.get(), nullptr);

    PkeyPtr otherCaKey = NewKey();
    X509Ptr otherCa =
        MakeCert({"freekick untrusted CA", "", true, -3600, 365L * 24 * 3600}, otherCaKey.get(), nullptr, nullptr, 1);

    const std::string localhostSan = "DNS:localhost,IP:127.0.0.1";
    good_ = WriteServer(folder_, "good", {"localhost", localhostSan}, ca.get(), caKey.get(), 2);
    wrongHost_ = WriteServer(folder_, "wrong-host", {"other-host.invalid", "DNS:other-host.invalid"}, ca.get(),
                             caKey.get(), 3);
    // Valid from 48 to 24 hours ago; name and issuer match the good server, leaving the dates as
    // the only reason to reject it.
    expired_ = WriteServer(folder_, "expired", {"localhost", localhostSan, false, -2L * 24 * 3600, -24L * 3600},
                           ca.get(), caKey.get(), 4);
    // Serial 2 can repeat because serials need to be unique only within one issuer.
    unknownCa_ = WriteServer(folder_, "unknown-ca", {"localhost", localhostSan}, otherCa.get(), otherCaKey.get(), 2);
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace freekick::testing
