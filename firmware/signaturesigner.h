#pragma once

#include <QByteArray>
#include <QString>

// The other half of SignatureVerifier: makes Ed25519 signatures with a
// private key. The editor itself never signs; the tests sign the programs
// that their local update server offers, with the build's test key or with
// keys of their own.
class SignatureSigner
{
public:
    static constexpr int kPrivateKeySize = 32; // raw Ed25519 private key

    // A signer without a key: signs nothing.
    SignatureSigner() = default;

    // A fresh random key pair.
    static SignatureSigner generate();
    // The private key of a PEM file as written by
    // "openssl genpkey -algorithm ed25519" (or "signfile keygen"); a signer
    // without a key when the file cannot be read or holds no Ed25519 key.
    static SignatureSigner fromPemFile(const QString &path);

    bool isValid() const { return privateKey.size() == kPrivateKeySize; }
    // The raw 32-byte public key matching the private key (empty when invalid).
    QByteArray publicKey() const;
    // The 64-byte detached signature of `data` (empty when invalid).
    QByteArray sign(const QByteArray &data) const;
    // Writes the private key as PEM into a new file readable by its owner
    // only; never overwrites an existing file (a key that may already sign
    // released programs). False when the file exists or cannot be written.
    bool writePemFile(const QString &path) const;

private:
    explicit SignatureSigner(const QByteArray &rawPrivateKey)
        : privateKey(rawPrivateKey)
    { }

    QByteArray privateKey;
};
