/*
 * Puts the trust policy on a TLS context, binds a single connection to the host it must reach, and
 * reads back the certificate verdict after a failure. The context has to be configured before
 * connections are made from it, and the host set before the handshake.
 */
#include "platform/TlsClientContext.h"

#include <boost/asio/ip/address.hpp>

#include <openssl/x509v3.h>

#include <stdexcept>

namespace platform {

void ConfigureTlsClientContext(boost::asio::ssl::context& context, const std::string& extraCaFile) {
    SSL_CTX* ctx = context.native_handle();
    if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1) {
        throw std::runtime_error("TLS: cannot require TLS 1.2");
    }
    context.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_compression);
    context.set_default_verify_paths();
    // The file is added to the store that already holds the default paths, so it widens the trust
    // and replaces nothing.
    if (!extraCaFile.empty()) {
        boost::system::error_code error;
        context.load_verify_file(extraCaFile, error);
        if (error) throw std::runtime_error("TLS: cannot load CA file " + extraCaFile + ": " + error.message());
    }
    // Without peer verification an OpenSSL client finishes the handshake even when the chain or
    // host check fails.
    context.set_verify_mode(boost::asio::ssl::verify_peer);
}

void SetTlsPeerHost(SSL* ssl, const std::string& host) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    boost::system::error_code notAddress;
    // Only the success of the parse matters here: it tells a literal address from a name.
    boost::asio::ip::make_address(host, notAddress);
    if (!notAddress) {
        if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) != 1) {
            throw std::runtime_error("TLS: bad host address " + host);
        }
        return;  // SNI carries names only
    }
    // A wildcard must then fill a whole label: one like w* no longer matches.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) != 1 ||
        SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) {
        throw std::runtime_error("TLS: bad host name " + host);
    }
}

bool IsCertificateRejected(SSL* ssl) {
    // The result stays X509_V_OK when no certificate check has failed, so a dropped connection is
    // not blamed on the certificate.
    return ssl != nullptr && SSL_get_verify_result(ssl) != X509_V_OK;
}

std::string DescribeTlsFailure(SSL* ssl, const boost::system::error_code& error) {
    if (IsCertificateRejected(ssl)) {
        return std::string("server certificate rejected: ") +
               X509_verify_cert_error_string(SSL_get_verify_result(ssl));
    }
    return error.message();
}

}  // namespace platform
