#pragma once

#include <filesystem>
#include <string>

namespace freekick::testing {

// A certificate and its private key, both PEM files.
struct CertificateFiles {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

// A throw-away PKI for the TLS peers: a test CA that the clients are told to trust, and server
// certificates that are good or wrong in one way each. Everything is generated on construction
// (EC P-256, fast) into a fresh temporary folder that the destructor removes.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    // The CA to hand to a client as its extra trusted CA file.
    const std::filesystem::path& CaFile() const { return caFile_; }

    // Signed by the test CA for DNS:localhost and IP:127.0.0.1, valid now.
    const CertificateFiles& Good() const { return good_; }
    // Signed by the test CA, valid now, but only for DNS:other-host.invalid.
    const CertificateFiles& WrongHost() const { return wrongHost_; }
    // Signed by the test CA for localhost, but its validity ended yesterday.
    const CertificateFiles& Expired() const { return expired_; }
    // For localhost and valid now, but signed by a CA no client trusts.
    const CertificateFiles& UnknownCa() const { return unknownCa_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    CertificateFiles good_;
    CertificateFiles wrongHost_;
    CertificateFiles expired_;
    CertificateFiles unknownCa_;
};

}  // namespace freekick::testing
