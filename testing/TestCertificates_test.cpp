/*
 * Checks the generated certificates with OpenSSL directly, without a TLS connection. Verify loads
 * a certificate through LoadCertificate and judges it against a store holding just the test CA,
 * and the table test compares that verdict with the expected error code. The remaining tests cover
 * the address in the good certificate and the lifetime of the temporary folder.
 */
#include "testing/TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using freekick::testing::CertificateFiles;
using freekick::testing::TestCertificates;

// Returns null when the file can't be opened or holds no PEM certificate; otherwise the caller
// owns the result and must X509_free it.
X509* LoadCertificate(const std::filesystem::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    return cert;
}

// The verdict of a standard chain and host check against the test CA only.
int Verify(const TestCertificates& certs, const CertificateFiles& files, const char* host) {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_load_file(store, certs.CaFile().c_str());
    X509* cert = LoadCertificate(files.certFile);
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, cert, nullptr);
    // Length 0 has OpenSSL take the host as a NUL-terminated string.
    X509_VERIFY_PARAM_set1_host(X509_STORE_CTX_get0_param(ctx), host, 0);
    X509_VERIFY_PARAM_set_purpose(X509_STORE_CTX_get0_param(ctx), X509_PURPOSE_SSL_SERVER);
    // No verify callback is set, so the check stops at the first error and that is the code
    // returned.
    const int result = X509_verify_cert(ctx) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(ctx);
    // Freed first, since the context still refers to the certificate and the store.
    X509_STORE_CTX_free(ctx);
    X509_free(cert);
    X509_STORE_free(store);
    return result;
}

TEST(TestCertificatesTest, EachCertificateFailsExactlyTheWayItsNameSays) {
    TestCertificates certs;
    struct Case {
        const char* name;
        const CertificateFiles& files;
        int expected;
    };
    const Case cases[] = {
        {"good", certs.Good(), X509_V_OK},
        {"wrong host", certs.WrongHost(), X509_V_ERR_HOSTNAME_MISMATCH},
        {"expired", certs.Expired(), X509_V_ERR_CERT_HAS_EXPIRED},
        {"unknown CA", certs.UnknownCa(), X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(std::filesystem::exists(c.files.keyFile));
        EXPECT_EQ(Verify(certs, c.files, "localhost"), c.expected)
            << X509_verify_cert_error_string(Verify(certs, c.files, "localhost"));
    }
}

TEST(TestCertificatesTest, GoodCertificateNamesTheLoopbackAddress) {
    TestCertificates certs;
    X509* cert = LoadCertificate(certs.Good().certFile);
    ASSERT_NE(cert, nullptr);
    EXPECT_EQ(X509_check_ip_asc(cert, "127.0.0.1", 0), 1);
    // 0 is a plain mismatch; a malformed address would give a negative value instead.
    EXPECT_EQ(X509_check_ip_asc(cert, "127.0.0.2", 0), 0);
    X509_free(cert);
}

TEST(TestCertificatesTest, EachSetHasItsOwnFolderRemovedAtTheEnd) {
    std::filesystem::path first;
    {
        TestCertificates a;
        TestCertificates b;
        EXPECT_NE(a.Folder(), b.Folder());
        // Copied, since the folder's owner is gone when the path is checked.
        first = a.Folder();
        EXPECT_TRUE(std::filesystem::exists(a.CaFile()));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
