#pragma once

#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>

#include <openssl/ssl.h>

#include <string>

namespace platform {

// Client-side TLS set-up shared by the TLS stream and the secure websocket: TLS 1.2 or later,
// the server's chain checked against the system trust store (plus one extra CA file, used by
// tests), no revocation check. The host name is checked per connection.
void ConfigureTlsClientContext(boost::asio::ssl::context& context, const std::string& extraCaFile);

// Sends the host as SNI and makes the handshake fail unless the certificate names it
// (DNS name, or IP address when the host is a literal address).
void SetTlsPeerHost(SSL* ssl, const std::string& host);

// A readable reason for a failed handshake: the certificate check's verdict when that is what
// failed, else the transport error.
std::string DescribeTlsFailure(SSL* ssl, const boost::system::error_code& error);

// True when the handshake failed because the server's certificate was rejected.
bool IsCertificateRejected(SSL* ssl);

}  // namespace platform
