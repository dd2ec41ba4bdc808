// The loopback game server is header-only (see GameServerTestPeer.h): it uses
// the protocol classes of the game library, which this library does not link.
