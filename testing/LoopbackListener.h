#pragma once
// Set-up shared by the loopback test peers: a server TLS context from a
// certificate, and an acceptor on 127.0.0.1 at a port the OS chooses.

#include <cstdint>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>

#include "testing/TestCertificates.h"

namespace freekick::testing {

inline void UseServerCertificate(boost::asio::ssl::context& context, const CertificateFiles& certificate) {
    context.use_certificate_chain_file(certificate.certFile.string());
    context.use_private_key_file(certificate.keyFile.string(), boost::asio::ssl::context::pem);
}

// Returns the port the acceptor now listens on.
inline uint16_t ListenOnLoopback(boost::asio::ip::tcp::acceptor& acceptor) {
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), 0);
    acceptor.open(endpoint.protocol());
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor.local_endpoint().port();
}

}  // namespace freekick::testing
